/*
 * Checks delayed calls, the unix clock and the network test by driving an engine frame by frame
 * with fixed steps, so no test waits for real time. The delay tests share a fixture that supplies
 * an engine, a host component and a call counter, and they look at the counter before and after
 * the frame on which the action is due. The clock and network tests run both with an engine and
 * without one, as the helpers look up the current engine themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/core/tool_utils.h"

namespace {

using MainGame::Services::Utils::ToolUtils;

class Host : public engine::Component {
public:
    using engine::Component::Component;
};

class DelayFunctionTest : public testing::Test {
protected:
    // Has to stay declared before `host`, whose initializer uses it; members are initialized in
    // declaration order.
    engine::Engine engine;
    Host& host = engine.CreateGameObject("Host").AddComponent<Host>();
    int calls = 0;
};

// The second step shows that the action runs once and does not repeat: the count stays at 1 and
// the routine has ended.
TEST_F(DelayFunctionTest, WithoutADelayTheActionRunsOnTheNextFrameNotAtOnce) {
    const engine::RoutineHandle handle = ToolUtils::DelayFunction(host, [this] { ++calls; });
    EXPECT_TRUE(handle);
    EXPECT_EQ(calls, 0);
    engine.StepSeconds(0.02);
    EXPECT_EQ(calls, 1);
    engine.StepSeconds(0.02);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine.routines().IsRunning(handle));
}

// The 2 seconds at time scale 0 add nothing to the wait. After that, 0.46 seconds of game time is
// still short of the 0.5 delay, and 0.06 more makes 0.52, which is past it. The margins are wider
// than one 0.02 step, so rounding in the steps does not decide the result.
TEST_F(DelayFunctionTest, ADelayCountsGameTimeAndIsHeldWhileTheTimeScaleIsZero) {
    ToolUtils::DelayFunction(host, [this] { ++calls; }, 0.5);
    engine.time().SetTimeScale(0.0f);
    engine.RunFor(2.0, 0.02);
    EXPECT_EQ(calls, 0) << "paused";

    engine.time().SetTimeScale(1.0f);
    engine.RunFor(0.46, 0.02);
    EXPECT_EQ(calls, 0);
    engine.RunFor(0.06, 0.02);
    EXPECT_EQ(calls, 1);
}

// A delay of 0 takes the timed wait in IEWait, not the next-frame wait used when no delay is
// given, yet it has to behave the same.
TEST_F(DelayFunctionTest, AZeroDelayStillWaitsForTheNextFrame) {
    ToolUtils::DelayFunction(host, [this] { ++calls; }, 0.0);
    EXPECT_EQ(calls, 0);
    engine.StepSeconds(0.02);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayFunctionTest, TheActionNeverRunsOnceTheHostEndsOrTheRoutineIsStopped) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*end)(engine::Engine&, Host&, engine::RoutineHandle);
    };
    const Case cases[] = {
        {"host destroyed", [](engine::Engine& e, Host& h, engine::RoutineHandle) { e.Destroy(h); }},
        {"host object destroyed", [](engine::Engine& e, Host& h, engine::RoutineHandle) { e.Destroy(h.gameObject()); }},
        {"host deactivated", [](engine::Engine&, Host& h, engine::RoutineHandle) { h.gameObject().SetActive(false); }},
        {"routine stopped", [](engine::Engine&, Host& h, engine::RoutineHandle r) { h.StopRoutine(r); }},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, since each one ends its host or its routine.
        engine::Engine local;
        Host& localHost = local.CreateGameObject("Host").AddComponent<Host>();
        int localCalls = 0;
        const engine::RoutineHandle handle = ToolUtils::DelayFunction(localHost, [&] { ++localCalls; }, 0.1);
        c.end(local, localHost, handle);
        // Runs to 0.5 seconds, well past the 0.1 delay, so an action that was still pending would
        // have been counted.
        local.RunFor(0.5, 0.02);
        EXPECT_EQ(localCalls, 0) << c.name;
    }
}

// Calling an empty std::function would throw, so the routine has to skip the call and still end
// normally.
TEST_F(DelayFunctionTest, AnEmptyActionWaitsAndDoesNothing) {
    const engine::RoutineHandle handle = ToolUtils::DelayFunction(host, {}, 0.1);
    EXPECT_TRUE(engine.routines().IsRunning(handle));
    engine.RunFor(0.2, 0.02);
    EXPECT_FALSE(engine.routines().IsRunning(handle));
}

TEST_F(DelayFunctionTest, AnInactiveHostStartsNothing) {
    engine::CapturingLogSink log;
    host.gameObject().SetActive(false);
    const engine::RoutineHandle handle = ToolUtils::DelayFunction(host, [this] { ++calls; });
    EXPECT_FALSE(handle);
    // Activating the host again must not bring the call back: the request was dropped, not put
    // off. The frames that follow would reveal a late start.
    host.gameObject().SetActive(true);
    engine.RunFor(0.1, 0.02);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(log.TextsAt(engine::LogLevel::Warning).empty());
}

// Not-a-number fails the finite check in DelayFunction, which replaces it with 0, so the action
// runs after a single step.
TEST_F(DelayFunctionTest, ADelayThatIsNotANumberIsReportedAndWaitsOneFrame) {
    engine::CapturingLogSink log;
    ToolUtils::DelayFunction(host, [this] { ++calls; }, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DelayFunction"));
    engine.StepSeconds(0.02);
    EXPECT_EQ(calls, 1);
}

TEST(UnixTimestampTest, ReadsTheEnginesClockInWholeSeconds) {
    std::int64_t now = 1700000000;
    engine::EngineConfig config;
    // The clock reads `now` through a reference, so changing the variable moves the engine's time;
    // `now` has to outlive the engine.
    config.unixClock = [&now] { return now; };
    engine::Engine engine(config);
    const std::int64_t first = ToolUtils::GetCurrentUnixTimestampSeconds();
    const std::int64_t second = ToolUtils::GetCurrentUnixTimestampSeconds();
    EXPECT_EQ(first, 1700000000);
    EXPECT_EQ(second, first) << "the same second reads the same";
    // Moves the clock from 1700000000 to 1700000003, so the difference from the first reading is
    // exactly 3.
    now += 3;
    EXPECT_EQ(ToolUtils::GetCurrentUnixTimestampSeconds() - first, 3);
}

// The reading is held between two system readings instead of being compared with one, so the test
// still passes when a second ticks over in the middle. The two rounds cover an engine with its
// default clock and the fallback used when there is no engine.
TEST(UnixTimestampTest, WithoutAnInjectedClockItFollowsTheSystemClock) {
    const auto system = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    for (const bool withEngine : {true, false}) {
        std::optional<engine::Engine> engine;
        if (withEngine) engine.emplace();
        const std::int64_t before = system();
        const std::int64_t reading = ToolUtils::GetCurrentUnixTimestampSeconds();
        const std::int64_t after = system();
        EXPECT_GE(reading, before);
        EXPECT_LE(reading, after);
    }
}

TEST(InternetAvailableTest, ReachableByCarrierOrLocalNetworkCounts) {
    const std::pair<engine::NetworkReachability, bool> cases[] = {
        {engine::NetworkReachability::NotReachable, false},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    engine::Engine engine;
    for (const auto& [reachability, available] : cases) {
        engine.SetInternetReachability(reachability);
        EXPECT_EQ(ToolUtils::IsInternetAvailable(), available) << static_cast<int>(reachability);
    }
}

// No engine is created here, so the lookup of the current engine finds none and the helper has to
// answer without one.
TEST(InternetAvailableTest, WithoutAnEngineTheNetworkCountsAsNotReachable) {
    engine::CapturingLogSink log;
    EXPECT_FALSE(ToolUtils::IsInternetAvailable());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no engine is running"));
}

}  // namespace
