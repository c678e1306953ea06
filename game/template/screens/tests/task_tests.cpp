// The task runner: a task waits a frame, runs its routine to its end and raises Finished once,
// with whether it was stopped, also when the routine fails.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/routine.h"
#include "game/template/screens/tasks.h"

namespace ScreenMgr::Tasks {
namespace {

using Steps = std::vector<std::string>;

// Holds a reference to the step list, which must outlive the routine.
engine::Routine Nested(Steps& steps) {
    steps.push_back("nested");
    co_await engine::WaitForSecondsRealtime{0.1};
    steps.push_back("nested end");
}

// Chooses what Steps3 does after its nested routine: run on to "end", throw, or stay in a long
// wait.
enum class Ending { Ends, Throws, Waits };

engine::Routine Steps3(Steps& steps, Ending ending) {
    steps.push_back("begin");
    co_await engine::NextFrame{};
    // Steps3 goes on only when Nested has finished, so "nested end" comes before the throw, the
    // long wait or "end".
    co_await Nested(steps);
    if (ending == Ending::Throws) throw std::runtime_error("the step broke");
    if (ending == Ending::Waits) co_await engine::WaitForSecondsRealtime{100.0};
    steps.push_back("end");
}

struct TaskWorld : ::testing::Test {
    // Declared before the engine, so the sink exists when the engine is built and is destroyed
    // after it.
    engine::CapturingLogSink logs;
    engine::Engine engine;
    Steps steps;
    std::vector<bool> finished;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepSeconds(1.0 / 60.0);
    }
    void Listen(Task& task) {
        // One entry per raise: the size counts the raises, and the value tells whether the task
        // was stopped by hand.
        task.Finished.AddListener([this](bool manual) { finished.push_back(manual); });
    }
};

TEST_F(TaskWorld, ATaskStartsOnTheNextFrameRunsNestedRoutinesAndFinishesOnce) {
    Task task(engine, Steps3(steps, Ending::Ends));
    Listen(task);
    EXPECT_TRUE(task.Running());
    EXPECT_TRUE(steps.empty());
    ASSERT_NE(TaskManager::singleton.get(), nullptr);
    EXPECT_EQ(TaskManager::singleton->gameObject().name(), "TaskManager");
    // The first frame runs the routine up to its NextFrame wait, so only "begin" is there.
    Frames(1);
    EXPECT_EQ(steps, Steps{"begin"});
    // 30 frames are 0.5 s, enough for the one-frame wait and the 0.1 s wait in Nested.
    Frames(30);
    EXPECT_EQ(steps, (Steps{"begin", "nested", "nested end", "end"}));
    EXPECT_FALSE(task.Running());
    EXPECT_EQ(finished, std::vector<bool>{false});
    // Further frames would show a second raise of Finished.
    Frames(5);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(TaskWorld, ARoutineThatFailsEndsItsTaskWithAnErrorLineAndFinishedIsStillRaised) {
    Task task(engine, Steps3(steps, Ending::Throws));
    Listen(task);
    Frames(30);
    EXPECT_FALSE(task.Running());
    // A failure does not count as a manual stop, so the flag is false.
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Exception, "the step broke"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "TaskManager: a task's routine failed before its end"));
}

TEST_F(TaskWorld, StopEndsTheRoutineAndFinishesAsManualPauseHoldsAnUnstartedTask) {
    Task stopped(engine, Steps3(steps, Ending::Waits));
    Listen(stopped);
    // After 0.5 s the routine has passed Nested and sits in its 100 s wait.
    Frames(30);
    EXPECT_TRUE(stopped.Running());
    stopped.Stop();
    Frames(2);
    EXPECT_FALSE(stopped.Running());
    EXPECT_EQ(finished, std::vector<bool>{true});
    // The missing "end" shows that Stop cut the wait short.
    EXPECT_EQ(steps, (Steps{"begin", "nested", "nested end"}));

    steps.clear();
    Task held(engine, Steps3(steps, Ending::Ends), /*autoStart=*/false);
    // Paused before it is started: Start leaves the pause in place, and no step runs until
    // Unpause.
    held.Pause();
    held.Start();
    EXPECT_TRUE(held.Paused());
    Frames(10);
    EXPECT_TRUE(steps.empty());
    held.Unpause();
    Frames(30);
    EXPECT_EQ(steps.back(), "end");
    EXPECT_FALSE(held.Running());
}

TEST_F(TaskWorld, ATaskWhoseRunnerIsGoneNoLongerRuns) {
    engine::GameObject& host = engine.CreateGameObject("Runner");
    TaskManager& runner = host.AddComponent<TaskManager>();
    // This task is given its own runner, so destroying the host object takes that runner away
    // while the routine is still waiting.
    Task task(Steps3(steps, Ending::Waits), true, runner);
    Frames(5);
    EXPECT_TRUE(task.Running());
    engine.Destroy(host);
    Frames(1);
    EXPECT_FALSE(task.Running());
}

}  // namespace
}  // namespace ScreenMgr::Tasks
