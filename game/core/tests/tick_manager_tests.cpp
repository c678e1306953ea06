// The scene clock: ticks over uneven frames, the per-frame notice, one manager per scene, and
// listeners whose receiver died.

#include <gtest/gtest.h>

#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/core/tick_manager.h"

namespace {

// Frames longer than a third of a second count as a third in game time, so seconds go in quarters.
void StepSecond(engine::Engine& engine) {
    for (int i = 0; i < 4; ++i) engine.StepSeconds(0.25);
}

struct ClockWorld {
    engine::Engine engine;
    TickManager& clock = engine.CreateGameObject("Ticks").AddComponent<TickManager>();
    engine::GameObject& listener = engine.CreateGameObject("Listener");
    std::vector<std::int64_t> tickFrames;
    std::vector<float> updates;

    ClockWorld() {
        TickManager::OnTick().Add(listener, [this] { tickFrames.push_back(engine.time().frameCount()); });
        TickManager::OnTickUpdate().Add(listener, [this](float frame) { updates.push_back(frame); });
    }
    ~ClockWorld() { engine.DestroyAllObjects(); }
};

struct IntervalCase {
    const char* name;
    float interval;
    std::vector<double> frames;
    std::vector<std::int64_t> tickFrames;
};

class TickIntervals : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(TickIntervals, TickWhenTheTimerReachesTheIntervalAndDropTheRemainder) {
    const IntervalCase& c = GetParam();
    ClockWorld world;
    world.clock.timeInterval = c.interval;
    for (double frame : c.frames) world.engine.StepSeconds(frame);
    EXPECT_EQ(world.tickFrames, c.tickFrames);
    EXPECT_EQ(world.updates.size(), c.frames.size()) << "one per-frame notice a frame";
}

INSTANTIATE_TEST_SUITE_P(
    Clock, TickIntervals,
    ::testing::Values(
        // 0.3 s frames reach 1 s on the 4th (1.2 s); the 0.2 over is dropped, so again on the 8th.
        IntervalCase{"ThreeTenthsFrames", 1.0f, std::vector<double>(12, 0.3), {4, 8, 12}},
        // Reaching the interval exactly counts.
        IntervalCase{"ExactQuarters", 1.0f, std::vector<double>(8, 0.25), {4, 8}},
        // Uneven frames: 1.1 s on the 4th; then 0.1, 0.4, 0.7 and 1.02 on the 8th.
        IntervalCase{"UnevenFrames", 1.0f, {0.3, 0.3, 0.3, 0.2, 0.1, 0.3, 0.3, 0.32}, {4, 8}},
        // Frames longer than the interval tick once each, never twice.
        IntervalCase{"LongFrames", 0.1f, {0.25, 0.25, 0.05}, {1, 2}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TickManager, PassesTheGameFrameTimeAndStopsInAPausedGame) {
    ClockWorld world;
    world.engine.StepSeconds(0.25);
    world.engine.time().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) world.engine.StepSeconds(0.25);
    ASSERT_EQ(world.updates.size(), 11u);
    EXPECT_FLOAT_EQ(world.updates[0], 0.25f);
    EXPECT_FLOAT_EQ(world.updates[1], 0.0f);
    EXPECT_TRUE(world.tickFrames.empty());
}

TEST(TickManager, ASecondOneInTheSceneRemovesItsObject) {
    ClockWorld world;
    engine::GameObject& second = world.engine.CreateGameObject("More Ticks");
    second.AddComponent<TickManager>();
    const engine::Handle<engine::GameObject> secondHandle = second.handle();
    EXPECT_EQ(TickManager::Instance(), &world.clock);
    for (int i = 0; i < 4; ++i) world.engine.StepSeconds(0.3);
    EXPECT_FALSE(secondHandle) << "destroyed at the end of its first frame";
    EXPECT_EQ(world.tickFrames, (std::vector<std::int64_t>{4})) << "the second one never ticked";
    EXPECT_EQ(world.updates.size(), 4u);
}

TEST(TickManager, AManagerOfAnEarlierSceneIsNoLongerTheInstance) {
    {
        ClockWorld first;
        first.engine.StepSeconds(0.1);
    }
    EXPECT_EQ(TickManager::Instance(), nullptr);
    ClockWorld next;
    EXPECT_EQ(TickManager::Instance(), &next.clock);
}

TEST(TickManager, ListenersWhoseReceiverDiedAreSkippedAndDropped) {
    ClockWorld world;
    engine::GameObject& doomed = world.engine.CreateGameObject("Doomed");
    int doomedTicks = 0;
    int doomedUpdates = 0;
    TickManager::OnTick().Add(doomed, [&doomedTicks] { ++doomedTicks; });
    TickManager::OnTickUpdate().Add(doomed, [&doomedUpdates](float) { ++doomedUpdates; });
    StepSecond(world.engine);
    EXPECT_EQ(doomedTicks, 1);
    // Measured after a tick, which has dropped whatever earlier worlds left behind.
    const std::size_t held = TickManager::OnTick().size();
    world.engine.Destroy(doomed);
    world.engine.StepSeconds(0.25);  // destroyed at the end of this frame: still called this once
    EXPECT_EQ(doomedUpdates, 5);
    StepSecond(world.engine);
    EXPECT_EQ(doomedTicks, 1);
    StepSecond(world.engine);
    StepSecond(world.engine);
    EXPECT_EQ(doomedTicks, 1) << "a dead receiver is never called";
    EXPECT_EQ(doomedUpdates, 5);
    EXPECT_EQ(TickManager::OnTick().size(), held - 1) << "and its listener is dropped";
    EXPECT_EQ(world.tickFrames.size(), 4u) << "the live listener still hears every tick";
}

TEST(TickManager, AListenerRemovedOrAddedDuringATickCountsFromTheNextOne) {
    ClockWorld world;
    engine::GameObject& host = world.engine.CreateGameObject("Host");
    int late = 0;
    ReceiverEvent<>::Id lateId = 0;
    const ReceiverEvent<>::Id once = TickManager::OnTick().Add(host, [&] {
        lateId = TickManager::OnTick().Add(host, [&late] { ++late; });
    });
    TickManager::OnTick().Add(host, [&] { TickManager::OnTick().Remove(once); });
    StepSecond(world.engine);
    EXPECT_EQ(late, 0);
    StepSecond(world.engine);
    EXPECT_EQ(late, 1);
    TickManager::OnTick().Remove(lateId);
    StepSecond(world.engine);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(TickManager::OnTick().Add(host, {}), 0u) << "an empty listener is refused";
}

}  // namespace
