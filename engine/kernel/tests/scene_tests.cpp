/*
 * Checks scene loading: when a registered builder runs, in which order the new components get
 * their hooks, and what survives the change. A load is only requested by the call and carried out
 * at the end of a step. The old scene's objects are then destroyed, except for those moved to the
 * persistent scene. An asynchronous load can also be held just before activation and released
 * later.
 */
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/tests/recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;

// Notes only Awake and Start, which keeps the expected journals free of update lines.
class StartProbe : public Component {
public:
    StartProbe(GameObject& owner, Journal& journal, std::string label)
        : Component(owner), journal_(&journal), label_(std::move(label)) {}
    void Awake() override { journal_->push_back(label_ + ".Awake"); }
    void Start() override { journal_->push_back(label_ + ".Start"); }

private:
    Journal* journal_;
    std::string label_;
};

// The first step runs the builder to its end and then the Awake hooks, so "b built" precedes
// "a.Awake". Because the load comes at the end of that frame, both Start calls fall into the
// second step. An Awake may thus rely on the objects of its scene existing, and a Start on their
// having woken.
TEST(Scenes, EveryCreationHookOfALoadRunsBeforeAnyStart) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.RegisterScene("game", [&](Engine& e) {
        e.CreateGameObject("a").AddComponent<StartProbe>(journal, "a");
        journal.push_back("a built");
        e.CreateGameObject("b").AddComponent<StartProbe>(journal, "b");
        journal.push_back("b built");
    });
    engine.LoadScene("game");
    EXPECT_TRUE(journal.empty());  // loads at the end of the frame
    engine.StepSeconds(0.02);
    EXPECT_EQ(journal, (Journal{"a built", "b built", "a.Awake", "b.Awake"}));
    engine.StepSeconds(0.02);
    EXPECT_EQ(journal, (Journal{"a built", "b built", "a.Awake", "b.Awake", "a.Start", "b.Start"}));
    EXPECT_EQ(engine.activeScene().name(), "game");
}

TEST(Scenes, LoadingReplacesTheSceneButKeepsPersistentObjects) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.RegisterScene("empty", [](Engine&) {});
    GameObject& kept = engine.CreateGameObject("kept");
    kept.AddComponent<Recorder>(journal, "kept");
    GameObject& keptChild = engine.CreateGameObject("keptChild", &kept.transform());
    // Only the child is named, but the root and with it the whole tree becomes persistent;
    // otherwise the child would go down with its parent.
    engine.DontDestroyOnLoad(keptChild);  // takes its root along
    GameObject& gone = engine.CreateGameObject("gone");
    gone.AddComponent<Recorder>(journal, "gone");
    // A child parented under a persistent object moves with it.
    GameObject& adopted = engine.CreateGameObject("adopted");
    adopted.transform().SetParent(&kept.transform());
    // The load destroys "gone", after which its reference must not be used; the handles can still
    // be asked.
    const Handle<GameObject> keptHandle = kept.handle();
    const Handle<GameObject> goneHandle = gone.handle();
    const Handle<GameObject> adoptedHandle = adopted.handle();

    engine.LoadScene("empty");
    engine.StepSeconds(0.02);
    EXPECT_TRUE(keptHandle);
    EXPECT_TRUE(adoptedHandle);
    EXPECT_FALSE(goneHandle);
    EXPECT_TRUE(testing::Contains(journal, "gone.OnDestroy"));
    EXPECT_FALSE(testing::Contains(journal, "kept.OnDestroy"));
    EXPECT_EQ(&kept.scene(), &engine.persistentScene());
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Engine engine;
    engine.RegisterScene("game", [](Engine& e) { e.CreateGameObject("marker"); });
    const auto op = engine.LoadSceneAsync("game");
    // Set before any frame is stepped, so the load cannot activate on its own.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    // Enough frames for the load to reach its holding point. Progress stops at 0.9 and the builder
    // has not run, as "marker" cannot be found.
    for (int i = 0; i < 5; ++i) engine.StepSeconds(0.02);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.Find("marker"), nullptr);
    op->SetAllowSceneActivation(true);
    // One step after the release is enough to build the scene and finish the operation.
    engine.StepSeconds(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(engine.Find("marker"), nullptr);
}

// Both ways of loading log one error each. The operation for an unknown scene still becomes done,
// so code that waits for it does not wait forever, and the active scene stays the initial one.
TEST(Scenes, UnknownScenesAreReported) {
    CapturingLogSink sink;
    Engine engine;
    engine.LoadScene("nowhere");
    const auto op = engine.LoadSceneAsync("nowhere");
    engine.StepSeconds(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(sink.TextsAt(LogLevel::Error).size(), 2u);
    EXPECT_EQ(engine.activeScene().name(), "Untitled");
}

}  // namespace
}  // namespace engine
