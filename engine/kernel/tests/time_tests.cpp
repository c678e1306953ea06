/*
 * Checks the engine's clocks, its random numbers and its reachability setting. Step takes whole
 * microseconds and moves several clocks: real time by the full amount, unscaled time regardless of
 * the time scale, and game time by a scaled and limited amount. The Unix clock and the seed come
 * in through the configuration, so a test can fix both.
 */
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"

namespace engine {
namespace {

// The total is 6,000,120,000 microseconds, too large for 32 bits, hence the LL on the expected
// value. Exact equality is possible only because whole numbers are added; summed floating-point
// seconds would drift.
TEST(Time, ClocksAreIntegerMicrosecondsAndDoNotDrift) {
    Engine engine;
    for (int i = 0; i < 360'000; ++i) engine.Step(16'667);  // 100 minutes at 60 frames a second
    EXPECT_EQ(engine.time().realMicros(), 360'000LL * 16'667);
    EXPECT_EQ(engine.time().gameMicros(), 360'000LL * 16'667);
    EXPECT_EQ(engine.time().frameCount(), 360'000);
    EXPECT_NEAR(engine.time().deltaTime(), 0.016667f, 1e-7f);
}

TEST(Time, TimeScaleStopsGameTimeButNotRealOrUnscaledTime) {
    Engine engine;
    engine.Step(100'000);
    engine.time().SetTimeScale(0.0f);
    engine.Step(100'000);
    EXPECT_EQ(engine.time().gameMicros(), 100'000);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_EQ(engine.time().unscaledMicros(), 200'000);
    EXPECT_EQ(engine.time().realMicros(), 200'000);
    // A scale above 1 is not refused but reduced to 1, so game time cannot run faster than real
    // time.
    engine.time().SetTimeScale(7.0f);  // clamped
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

// Real time takes the whole 5 s, while game time moves by the maximum for one frame. Game logic is
// thus spared a huge step after a stall.
TEST(Time, ALongStallCountsAsAThirdOfASecondOfGameTime) {
    Engine engine;
    engine.Step(5'000'000);
    EXPECT_EQ(engine.time().gameMicros(), kMaximumGameDeltaMicros);
    EXPECT_EQ(engine.time().realMicros(), 5'000'000);
}

TEST(Time, TheUnixClockIsInjectable) {
    std::int64_t now = 1'700'000'000;
    // The callback reads now by reference and is asked again at each call, so raising now by 5
    // shows up at once.
    Engine engine(EngineConfig{.unixClock = [&] { return now; }});
    EXPECT_EQ(engine.UnixSeconds(), 1'700'000'000);
    now += 5;
    EXPECT_EQ(engine.UnixSeconds(), 1'700'000'005);
    Engine system;
    // The default clock depends on the machine, so only a lower bound can be checked.
    EXPECT_GT(system.UnixSeconds(), 1'600'000'000);
}

// The two engines draw in turn. If they shared one generator, each would receive every other
// number and the pairs would differ.
TEST(Time, TheSeedReplaysRandomNumbers) {
    Engine a(EngineConfig{.seed = 77});
    Engine b(EngineConfig{.seed = 77});
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.random().Range(0, 1000), b.random().Range(0, 1000));
}

TEST(Time, ReachabilityIsSettable) {
    Engine engine;
    EXPECT_NE(engine.internetReachability(), NetworkReachability::NotReachable);
    engine.SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(engine.internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace engine
