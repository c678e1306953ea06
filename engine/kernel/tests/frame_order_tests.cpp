/*
 * Checks the order of work within a frame by journaling it. Modules, components, routines and
 * callbacks append a name to one shared Journal, and each test steps the engine by fixed amounts
 * of microseconds, then compares or counts the entries. A Journal is declared before its Engine so
 * that it is destroyed after it. Where set-up entries do not matter, the journal is cleared before
 * the step under test.
 */
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/tests/recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;

// Notes each engine module hook under a short name, so engine phases and component calls land in
// one sequence.
class PhaseRecorder : public EngineModule {
public:
    explicit PhaseRecorder(Journal& journal) : journal_(&journal) {}
    void OnInput() override { journal_->push_back("input"); }
    void OnFixedStep() override { journal_->push_back("physics"); }
    void OnTweens() override { journal_->push_back("tweens"); }
    void OnNavigation() override { journal_->push_back("navigation"); }
    void OnAnimators() override { journal_->push_back("animators"); }
    void OnImmediateUi() override { journal_->push_back("immediate ui"); }
    void OnRender() override { journal_->push_back("render"); }
    void OnEndOfFrame() override { journal_->push_back("end of frame"); }

private:
    Journal* journal_;
};

// Waits before its first entry, so starting it writes nothing and each later routine step adds one
// "routine".
Routine NoteEveryFrame(Journal& journal) {
    for (;;) {
        co_await NextFrame{};
        journal.push_back("routine");
    }
}

// Reports only its destruction, which shows when in the frame a destroyed object is really torn
// down.
class Doomed : public Component {
public:
    Doomed(GameObject& owner, Journal& journal) : Component(owner), journal_(&journal) {}
    void OnDestroy() override { journal_->push_back("destroy"); }

private:
    Journal* journal_;
};

TEST(FrameOrder, EveryStepRunsInItsDocumentedPlace) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.AddModule<PhaseRecorder>(journal);
    GameObject& object = engine.CreateGameObject("a");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "c");
    recorder.StartRoutine(NoteEveryFrame(journal));
    GameObject& doomed = engine.CreateGameObject("doomed");
    doomed.AddComponent<Doomed>(journal);

    // First frame: nothing has started, so the fixed step finds no started component.
    engine.Step(20'000);
    // Drops the entries of set-up and the first frame, so the list below is exactly one frame.
    journal.clear();

    engine.mainLoop().Post([&] { journal.push_back("callback"); });
    // Destroy is called before the step, yet "destroy" is expected only after "render": the object
    // lives on until the end of the frame.
    engine.Destroy(doomed);
    engine.Step(20'000);
    EXPECT_EQ(journal, (Journal{"input", "c.FixedUpdate", "physics", "c.Update", "callback", "routine", "tweens",
                                "navigation", "animators", "c.LateUpdate", "immediate ui", "render", "destroy",
                                "end of frame"}));
}

TEST(FrameOrder, FixedStepsCatchUpWithGameTimeAndStopAtTimeScaleZero) {
    struct Case {
        std::int64_t frameMicros;
        int frames;
        float timeScale;
        int expectedFixedSteps;
    };
    // The counts follow from a fixed step of 20,000 micros. With frames of 50,000, the first runs
    // 2 steps and keeps 10,000 over; the second then has 60,000 and runs 3.
    const Case cases[] = {
        {20'000, 5, 1.0f, 5},   // one per frame
        {10'000, 10, 1.0f, 5},  // one every other frame
        {50'000, 2, 1.0f, 5},   // 2 then 3
        {20'000, 5, 0.0f, 0},   // paused: none
    };
    for (const Case& c : cases) {
        Journal journal;
        Engine engine;
        engine.CreateGameObject("a").AddComponent<Recorder>(journal, "c");
        engine.Step(0);  // Start runs; game time stays 0
        engine.time().SetTimeScale(c.timeScale);
        // The Step(0) above has already produced one Update, hence frames + 1 in the last check.
        for (int i = 0; i < c.frames; ++i) engine.Step(c.frameMicros);
        const auto fixed = std::count(journal.begin(), journal.end(), "c.FixedUpdate");
        EXPECT_EQ(fixed, c.expectedFixedSteps) << c.frameMicros << " x " << c.frames << " at " << c.timeScale;
        // Updates run even while paused.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.Update"), c.frames + 1);
    }
}

TEST(FrameOrder, StartRunsInCreationOrderBeforeAnyUpdate) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    // The child is created inside the template, after the root's own component, which puts
    // "second" behind "first" in creation order.
    engine.RegisterTemplate("pair", [&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "first");
        engine.CreateGameObject("second", &root.transform()).AddComponent<Recorder>(journal, "second");
    });
    engine.CreateGameObject("zero").AddComponent<Recorder>(journal, "zero");
    engine.Instantiate("pair");
    // Removes the Awake and OnEnable entries, which are written during creation and not by the
    // step.
    journal.clear();
    engine.Step(16'000);
    // All three Start calls come before the first Update. No FixedUpdate appears, as 16,000 micros
    // is less than one fixed step.
    EXPECT_EQ(journal, (Journal{"zero.Start", "first.Start", "second.Start", "zero.Update", "first.Update",
                                "second.Update", "zero.LateUpdate", "first.LateUpdate", "second.LateUpdate"}));
}

class AddsInUpdate : public Component {
public:
    AddsInUpdate(GameObject& owner, Journal& journal) : Component(owner), journal_(&journal) {}
    void Update() override {
        // Without this guard every Update would create another object and the second frame's
        // journal would hold more entries.
        if (added_) return;
        added_ = true;
        engine().CreateGameObject("late").AddComponent<Recorder>(*journal_, "late");
    }

private:
    Journal* journal_;
    bool added_ = false;
};

TEST(FrameOrder, AComponentCreatedDuringUpdateStartsNextFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.CreateGameObject("a").AddComponent<AddsInUpdate>(journal);
    engine.Step(16'000);
    // Awake and OnEnable run inside AddComponent, while Start and Update are held back for the
    // next frame.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    engine.Step(16'000);
    // By now 32,000 micros have passed, enough for a fixed step, but it comes before Start in the
    // frame, so "late" gets no FixedUpdate.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(FrameOrder, MainLoopCallbacksPostedWhileDrainingWaitForTheNextFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.mainLoop().Post([&] {
        journal.push_back("outer");
        engine.mainLoop().Post([&] { journal.push_back("inner"); });
    });
    // Posted before the first step, it is not yet due after 20,000 or 40,000 micros and runs in
    // the third frame, at 60,000.
    engine.mainLoop().PostDelayed(50'000, [&] { journal.push_back("delayed"); });
    engine.Step(20'000);
    EXPECT_EQ(journal, (Journal{"outer"}));
    engine.Step(20'000);
    EXPECT_EQ(journal, (Journal{"outer", "inner"}));
    engine.Step(20'000);
    EXPECT_EQ(journal, (Journal{"outer", "inner", "delayed"}));
}

}  // namespace
}  // namespace engine
