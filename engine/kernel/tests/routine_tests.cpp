/*
 * Checks the coroutine routines: when waits resume, how nested routines hand control back, and
 * what ends a routine early. StartRoutine runs the body at once up to its first wait, and later
 * frames resume it. The fixture supplies an engine, a host component and a probe, and Frames
 * advances time in steps of 0.1 s unless told otherwise. The coroutines keep references to their
 * arguments, so the objects passed in must live as long as the routine can still run.
 */
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace engine {
namespace {

// Has no hooks; it only gives routines a component to belong to.
class Host : public Component {
public:
    using Component::Component;
};

// Collects the frame number at each resumption; its size also tells whether a wait has ended at
// all.
struct Probe {
    std::vector<std::int64_t> resumedAtFrame;
};

Routine WaitThenMark(Engine& engine, Probe& probe, double seconds) {
    co_await WaitForSeconds{seconds};
    probe.resumedAtFrame.push_back(engine.time().frameCount());
}

Routine RealWaitThenMark(Engine& engine, Probe& probe, double seconds) {
    co_await WaitForSecondsRealtime{seconds};
    probe.resumedAtFrame.push_back(engine.time().frameCount());
}

Routine NextFrameThenMark(Engine& engine, Probe& probe) {
    co_await NextFrame{};
    probe.resumedAtFrame.push_back(engine.time().frameCount());
}

// The engine is declared first because the initialiser of host already uses it.
struct RoutineFixture : ::testing::Test {
    Engine engine;
    Host& host = engine.CreateGameObject("host").AddComponent<Host>();
    Probe probe;
    void Frames(int count, std::int64_t micros = 100'000) {
        for (int i = 0; i < count; ++i) engine.Step(micros);
    }
};

// Frames are counted from startFrame, so the routine starts in frame 1. For the 0.25 s wait,
// frames 2 and 3 bring 0.1 and 0.2 s, and frame 4 brings 0.3 s, the first total that is long
// enough. A wait of zero still gives up the current frame and resumes in frame 2.
TEST_F(RoutineFixture, WaitsResumeInALaterFrameNeverTheSameOne) {
    struct Case {
        const char* name;
        std::function<Routine()> make;
        std::int64_t expectedFrame;  // frames are 0.1 s; the routine starts inside frame 1
    };
    const Case cases[] = {
        {"next frame", [&] { return NextFrameThenMark(engine, probe); }, 2},
        {"zero seconds", [&] { return WaitThenMark(engine, probe, 0.0); }, 2},
        {"0.25 s of game time", [&] { return WaitThenMark(engine, probe, 0.25); }, 4},
        {"0.25 s of real time", [&] { return RealWaitThenMark(engine, probe, 0.25); }, 4},
    };
    for (const Case& c : cases) {
        probe.resumedAtFrame.clear();
        Frames(1);
        const std::int64_t startFrame = engine.time().frameCount();
        // The callback refers to the loop variable, which is fine because the next Frames(1) runs
        // it within the same pass.
        engine.mainLoop().Post([&] { host.StartRoutine(c.make()); });  // started inside a frame
        Frames(1);
        Frames(5);
        // Must stop the test on failure, as the next line reads element 0.
        ASSERT_EQ(probe.resumedAtFrame.size(), 1u) << c.name;
        EXPECT_EQ(probe.resumedAtFrame[0] - startFrame, c.expectedFrame) << c.name;
    }
}

TEST_F(RoutineFixture, GameTimeWaitsHoldAtTimeScaleZeroRealTimeWaitsDoNot) {
    Probe game;
    Probe real;
    host.StartRoutine(WaitThenMark(engine, game, 0.5));
    host.StartRoutine(RealWaitThenMark(engine, real, 0.5));
    engine.time().SetTimeScale(0.0f);
    // Ten frames are 1 s of real time, well over the 0.5 s wait, while game time stands still.
    Frames(10);
    EXPECT_TRUE(game.resumedAtFrame.empty());
    EXPECT_EQ(real.resumedAtFrame.size(), 1u);
    engine.time().SetTimeScale(1.0f);
    // The game wait still needs its full 0.5 s, so six frames of 0.1 s are enough.
    Frames(6);
    EXPECT_EQ(game.resumedAtFrame.size(), 1u);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child begins");
    co_await NextFrame{};
    log.push_back("child ends");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent begins");
    // The parent stays suspended until the child has finished, then goes on in the same frame,
    // without losing one in between.
    co_await Child(log);
    log.push_back("parent resumes");
    // The condition needs more than 10 entries. The log holds 4 at this point, and the test fills
    // it up to 11.
    co_await WaitUntil{[&] { return log.size() > 10; }};
    log.push_back("condition held");
}

TEST_F(RoutineFixture, NestedRoutinesAndConditions) {
    std::vector<std::string> log;
    const RoutineHandle handle = host.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
    EXPECT_TRUE(engine.routines().IsRunning(handle));
    while (log.size() <= 10) log.push_back("filler");
    Frames(1);
    EXPECT_EQ(log.back(), "condition held");
    EXPECT_FALSE(engine.routines().IsRunning(handle));
}

// Counts the start as well as each resumption, so it stands at 3 after being started and stepped
// twice.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

// Each case starts from 3 ticks. Stopping by handle, stopping all and deactivating the object take
// effect at once, so the count stays at 3. Destroying the host is deferred, so its routine runs
// once more in that frame and ends at 4.
TEST_F(RoutineFixture, RoutinesEndSilentlyWithTheirHost) {
    struct Case {
        const char* name;
        std::function<void(Host&)> end;
        int finalTicks;  // a destroyed host lives to the end of its frame, and so does its routine
    };
    const Case cases[] = {
        {"stopped by handle", [](Host&) {}, 3},
        {"host destroyed", [&](Host& h) { engine.Destroy(h.gameObject()); }, 4},
        {"object deactivated", [](Host& h) { h.gameObject().SetActive(false); }, 3},
        {"stop all", [](Host& h) { h.StopAllRoutines(); }, 3},
    };
    for (const Case& c : cases) {
        Host& local = engine.CreateGameObject(c.name).AddComponent<Host>();
        int ticks = 0;
        const RoutineHandle handle = local.StartRoutine(Forever(ticks));
        Frames(2);
        EXPECT_EQ(ticks, 3) << c.name;
        // The handle exists only inside this loop, so the table entry for this case does nothing
        // and the stop is made here.
        if (std::string(c.name) == "stopped by handle") local.StopRoutine(handle);
        c.end(local);
        Frames(3);
        EXPECT_EQ(ticks, c.finalTicks) << c.name;
        EXPECT_FALSE(engine.routines().IsRunning(handle)) << c.name;
    }
}

// Calling Forever only creates the coroutine; its body waits for StartRoutine. When that refuses,
// the tick count stays at 0 and the returned handle tests false.
TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefused) {
    CapturingLogSink sink;
    host.gameObject().SetActive(false);
    int ticks = 0;
    EXPECT_FALSE(host.StartRoutine(Forever(ticks)));
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "inactive"));
}

Routine AwaitedDelays(Engine& engine, std::vector<std::int64_t>& at) {
    co_await DelayMs(200);
    at.push_back(engine.time().gameMicros());
    co_await DelayMsRealtime(300);
    at.push_back(engine.time().realMicros());
}

// With frames of 50 ms, the first delay ends in frame 4 at 200 ms. The second is measured from
// there and ends in frame 10 at 500 ms, the last frame stepped. A delay that falls exactly on a
// frame's time ends in that frame.
TEST_F(RoutineFixture, UnhostedRoutinesAwaitMillisecondDelays) {
    std::vector<std::int64_t> at;
    // A null host means that no component's destruction or deactivation can end this routine.
    engine.routines().Start(AwaitedDelays(engine, at), nullptr);
    Frames(10, 50'000);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], 200'000);
    EXPECT_EQ(at[1], 500'000);
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

// The exception comes out at the first resumption, inside a frame. It must be logged and end the
// routine instead of leaving Step.
TEST_F(RoutineFixture, AThrowingRoutineIsLoggedAndEnds) {
    CapturingLogSink sink;
    const RoutineHandle handle = host.StartRoutine(Throws());
    Frames(2);
    EXPECT_TRUE(sink.Contains(LogLevel::Exception, "routine broke"));
    EXPECT_FALSE(engine.routines().IsRunning(handle));
}

}  // namespace
}  // namespace engine
