/*
 * Steps a real engine one frame at a time and compares the hooks that components report with the
 * expected order. Recorder components append lines such as "c.Awake" to a shared Journal, and
 * LinesOf picks out one recorder's hooks with the name removed. Most cases follow the same path:
 * build objects, clear the journal if the creation hooks do not matter, step, then compare whole
 * lists, so that an extra or repeated hook fails as surely as a lacking one. The last cases check
 * that handles read empty once their object is gone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/tests/recorder.h"
#include "engine/testing/case_printer.h"

namespace engine {
namespace {

using ::engine::testing::PrintTo;
using testing::Journal;
using testing::LinesOf;
using testing::Recorder;
using Lines = std::vector<std::string>;

// In a new engine the first step of this length brings no FixedUpdate and the second brings one,
// which is why only the lists taken from a second frame contain it.
constexpr double kFrame = 1.0 / 60.0;

TEST(Lifecycle, AddComponentWakesAtOnceAndStartsNextFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& object = engine.CreateGameObject("a");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(LinesOf(journal, "a"), (Lines{"Awake", "OnEnable"}));
    engine.StepSeconds(kFrame);
    EXPECT_EQ(LinesOf(journal, "a"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

// A template whose Awake instantiates another template: the inner one is fully awake before the
// outer Instantiate returns, and neither starts in the same frame.
class Spawner : public Component {
public:
    Spawner(GameObject& owner, Journal& journal) : Component(owner), journal_(&journal) {}
    void Awake() override {
        journal_->push_back("spawner.Awake begins");
        // The lines before and after bracket this call, so the hooks of the inner template must
        // appear between them if they run inside it.
        engine().Instantiate("inner");
        journal_->push_back("spawner.Awake ends");
    }

private:
    Journal* journal_;
};

TEST(Lifecycle, NestedInstantiateRunsCreationHooksBeforeReturning) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.RegisterTemplate("inner", [&](GameObject& root) { root.AddComponent<Recorder>(journal, "inner"); });
    engine.RegisterTemplate("outer", [&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "outer");
        root.AddComponent<Spawner>(journal);
        GameObject& child = engine.CreateGameObject("child", &root.transform());
        child.AddComponent<Recorder>(journal, "child");
        // Comes first in the expected journal although the components were added earlier: hooks
        // are held back until the builder returns, unlike AddComponent on a live object, which
        // wakes the component at once.
        journal.push_back("builder done");
    });
    engine.Instantiate("outer");
    journal.push_back("returned");
    // The root's components wake in the order they were added, each with Awake and then OnEnable,
    // before the child's do. "returned" stands last because all of this happens inside
    // Instantiate.
    EXPECT_EQ(journal, (Journal{"builder done", "outer.Awake", "outer.OnEnable", "spawner.Awake begins", "inner.Awake",
                                "inner.OnEnable", "spawner.Awake ends", "child.Awake", "child.OnEnable", "returned"}));
    EXPECT_EQ(engine.Instantiate("missing"), nullptr);
}

TEST(Lifecycle, InactiveObjectsWakeWhenActivated) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    // Switches off the child in the hierarchy but leaves its own flag set, so the component added
    // next is not woken at all.
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    engine.StepSeconds(kFrame);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_EQ(LinesOf(journal, "c"), (Lines{"Awake", "OnEnable"}));
    parent.SetActive(false);
    // The second activation gives only OnDisable and OnEnable, as Awake runs once in a component's
    // life.
    parent.SetActive(true);
    EXPECT_EQ(LinesOf(journal, "c"), (Lines{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST(Lifecycle, DisabledComponentWakesButIsNotStartedOrUpdated) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& object = engine.CreateGameObject("a");
    engine.RegisterTemplate("t", [&](GameObject& root) {
        // Disabled while the template is still being built, before any hook has run, so Awake
        // comes but OnEnable does not. On a live object AddComponent would already have run both.
        root.AddComponent<Recorder>(journal, "r").SetEnabled(false);
    });
    GameObject* built = engine.Instantiate("t");
    (void)object;
    engine.StepSeconds(kFrame);
    EXPECT_EQ(LinesOf(journal, "r"), (Lines{"Awake"}));
    built->GetComponent<Recorder>()->SetEnabled(true);
    engine.StepSeconds(kFrame);
    // Once enabled, the component catches up with OnEnable, Start and its first update by the end
    // of one step, without a second Awake.
    EXPECT_EQ(LinesOf(journal, "r"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

// Its Start runs an action: enabling or disabling others, or adding a component.
class StartAction final : public Recorder {
public:
    StartAction(GameObject& owner, Journal& journal, std::function<void()> action)
        : Recorder(owner, journal, "action"), action_(std::move(action)) {}
    void Start() override {
        // Reports its own Start before the action, so "action" precedes whatever the action sets
        // off.
        Recorder::Start();
        action_();
    }

private:
    std::function<void()> action_;
};

// Start looks only at components that became runnable; these cases pin that it still starts
// everything the one pass over all waiting components started, in the same frame.
TEST(Lifecycle, StartsChangedByAnotherStartKeepTheirFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& object = engine.CreateGameObject("o");
    auto& before = object.AddComponent<Recorder>(journal, "before");
    before.SetEnabled(false);
    Recorder* added = nullptr;
    Recorder* after = nullptr;
    Recorder* dropped = nullptr;
    // Captures by reference: after and dropped are still null here and are filled in below, before
    // the first step runs the action.
    object.AddComponent<StartAction>(journal, [&] {
        before.SetEnabled(true);  // earlier in creation order: its turn has passed
        after->SetEnabled(true);  // later: starts in this pass
        dropped->SetEnabled(false);  // ready, but disabled before its turn
        added = &object.AddComponent<Recorder>(journal, "added");  // woken now: next frame
    });
    after = &object.AddComponent<Recorder>(journal, "after");
    after->SetEnabled(false);
    dropped = &object.AddComponent<Recorder>(journal, "dropped");
    const auto starts = [&journal] {
        Lines started;
        // Six is the length of ".Start", so "before.Start" gives "before".
        for (const std::string& line : journal)
            if (line.ends_with(".Start")) started.push_back(line.substr(0, line.size() - 6));
        // Emptied on each call, so the next call lists only the starts since this one.
        journal.clear();
        return started;
    };
    journal.clear();
    engine.StepSeconds(kFrame);
    EXPECT_EQ(starts(), (Lines{"action", "after"}))
        << "one enabled after its turn, one disabled before it and one woken by a Start wait";
    dropped->SetEnabled(true);
    engine.StepSeconds(kFrame);
    // The three that waited start together, in creation order: before missed its turn, dropped was
    // enabled again just above, and added was woken during the last frame.
    EXPECT_EQ(starts(), (Lines{"before", "dropped", "added"}));
    EXPECT_TRUE(before.started() && added->started() && dropped->started());
    // A further step starts nothing, since each component has had its one Start.
    engine.StepSeconds(kFrame);
    EXPECT_TRUE(starts().empty());
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& parent = engine.CreateGameObject("parent");
    parent.AddComponent<Recorder>(journal, "p");
    GameObject& child = engine.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "c");
    const Handle<GameObject> parentHandle = parent.handle();
    // Handles are taken now because the references to the objects dangle once the destroying step
    // has run.
    const Handle<Recorder> childRecorder = MakeHandle(child.GetComponent<Recorder>());
    engine.StepSeconds(kFrame);

    engine.Destroy(parent);
    EXPECT_TRUE(parentHandle);  // alive until the end of the frame
    EXPECT_TRUE(parent.IsDestroyPending());
    // Cleared after Destroy on purpose for the check below: had Destroy run OnDisable at once,
    // that line would be lost and the lists would not match.
    journal.clear();
    engine.StepSeconds(kFrame);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(childRecorder.get(), nullptr);
    // Updated in the frame it ends, then disabled and destroyed, children with it.
    EXPECT_EQ(LinesOf(journal, "p"), (Lines{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(LinesOf(journal, "c"), (Lines{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_TRUE(engine.activeScene().objects().empty());
}

class DestroysOtherOnDestroy : public Component {
public:
    // Keeps a handle rather than a reference, so if the other object goes first, get() returns
    // null and OnDestroy asks for nothing.
    DestroysOtherOnDestroy(GameObject& owner, GameObject& other) : Component(owner), other_(other.handle()) {}
    void OnDestroy() override {
        if (GameObject* other = other_.get()) engine().Destroy(*other);
    }

private:
    Handle<GameObject> other_;
};

TEST(Lifecycle, DestroysRequestedByOnDestroyRunInTheSameFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& second = engine.CreateGameObject("second");
    second.AddComponent<Recorder>(journal, "second");
    GameObject& first = engine.CreateGameObject("first");
    first.AddComponent<DestroysOtherOnDestroy>(second);
    const Handle<GameObject> secondHandle = second.handle();
    // Only first is destroyed here. The request for second comes from first's OnDestroy, in the
    // middle of the end-of-frame work, and must still be served within the same step.
    engine.Destroy(first);
    engine.StepSeconds(kFrame);
    EXPECT_FALSE(secondHandle);
    EXPECT_TRUE(testing::Contains(journal, "second.OnDestroy"));
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& object = engine.CreateGameObject("a");
    Recorder& doomed = object.AddComponent<Recorder>(journal, "doomed");
    object.AddComponent<Recorder>(journal, "kept");
    // Requested before the first frame, yet doomed still gets Start and a full round of updates
    // before it ends.
    engine.Destroy(doomed);
    engine.StepSeconds(kFrame);
    ASSERT_EQ(object.components().size(), 1u);
    EXPECT_EQ(LinesOf(journal, "doomed"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable",
                                                 "OnDestroy"}));
    engine.StepSeconds(kFrame);
    // The kept sibling goes on updating in the second frame; its last hook would be OnDestroy had
    // the whole object gone.
    EXPECT_EQ(LinesOf(journal, "kept").back(), "LateUpdate");
}

// A component and its own object destroyed in one frame, in either order: the object's
// destruction covers the component, which is disabled and destroyed once.
struct SameFrameCase {
    const char* name;
    bool componentFirst;
};

// Runs the test below once for each order of the two Destroy calls.
class DestroyComponentAndItsObject : public ::testing::TestWithParam<SameFrameCase> {};

TEST_P(DestroyComponentAndItsObject, RunsOnDestroyExactlyOnce) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& object = engine.CreateGameObject("a");
    Recorder& doomed = object.AddComponent<Recorder>(journal, "doomed");
    object.AddComponent<Recorder>(journal, "sibling");
    const Handle<GameObject> handle = object.handle();
    engine.StepSeconds(kFrame);
    journal.clear();

    // Both requests are pending before the step, so doomed has two reasons to end, while sibling
    // ends only through the object.
    if (GetParam().componentFirst) {
        engine.Destroy(doomed);
        engine.Destroy(object);
    } else {
        engine.Destroy(object);
        engine.Destroy(doomed);
    }
    engine.StepSeconds(kFrame);
    EXPECT_FALSE(handle);
    // Compared as a whole list, so a second OnDisable or OnDestroy fails the test.
    const Lines once{"FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"};
    EXPECT_EQ(LinesOf(journal, "doomed"), once);
    EXPECT_EQ(LinesOf(journal, "sibling"), once);
    engine.StepSeconds(kFrame);
    EXPECT_EQ(LinesOf(journal, "doomed"), once) << "nothing reaches it after its frame";
}

// The last argument turns each case's name into a part of the test name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Orders, DestroyComponentAndItsObject,
                         ::testing::Values(SameFrameCase{"ComponentFirst", true}, SameFrameCase{"ObjectFirst", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Lifecycle, ApplicationPauseAndQuitReachRunnableComponents) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.CreateGameObject("on").AddComponent<Recorder>(journal, "on");
    GameObject& off = engine.CreateGameObject("off");
    off.AddComponent<Recorder>(journal, "off");
    off.SetActive(false);
    // Drops the creation hooks of both recorders and the OnDisable of "off", leaving only what the
    // next three calls cause.
    journal.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.Quit();
    // No step is taken, so these hooks run inside the calls themselves and reach a component that
    // has not had its Start.
    EXPECT_EQ(journal, (Journal{"on.Pause(true)", "on.Pause(false)", "on.Quit"}));
    EXPECT_TRUE(engine.quitRequested());
}

class ThrowsInUpdate : public Component {
public:
    using Component::Component;
    void Update() override { throw std::runtime_error("boom"); }
};

TEST(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Journal journal;  // outlives the engine, whose teardown still reports
    // Installed before the engine is built and removed after it is gone, so it also holds lines
    // logged during teardown.
    CapturingLogSink sink;
    Engine engine;
    engine.CreateGameObject("bad").AddComponent<ThrowsInUpdate>();
    // Created after the throwing component, so its Update shows that the frame went on past the
    // exception.
    engine.CreateGameObject("good").AddComponent<Recorder>(journal, "good");
    engine.StepSeconds(kFrame);
    EXPECT_TRUE(sink.Contains(LogLevel::Exception, "boom"));
    EXPECT_TRUE(testing::Contains(journal, "good.Update"));
}

TEST(Handles, ReadEmptyAfterTheEngineIsGone) {
    Handle<GameObject> handle;
    {
        Engine engine;
        handle = engine.CreateGameObject("a").handle();
        EXPECT_TRUE(handle);
    }
    // The object was freed with its engine, so the handle must report empty without touching it.
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(Handles, ASlotReusedByANewObjectDoesNotRevive) {
    Engine engine;
    GameObject& first = engine.CreateGameObject("first");
    const Handle<GameObject> old = first.handle();
    engine.Destroy(first);
    engine.StepSeconds(kFrame);
    // May take the slot that the step has just freed. A handle is made with a generation beside
    // the slot number, so the old one neither revives nor equals the new one.
    GameObject& second = engine.CreateGameObject("second");
    EXPECT_FALSE(old);
    EXPECT_TRUE(second.handle());
    EXPECT_FALSE(old == second.handle());
}

}  // namespace
}  // namespace engine
