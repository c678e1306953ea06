// One frame of the game scene, headless at a 1/60 s step. The counter "game_s_per_wall_s" is how
// many seconds of game one core simulates per second.
//  - BM_GameSceneFrame: the bases' test world, eight bases with all ten slots filled, the conveyor
//    running with figures on the belt, the scripted player and bots standing;
//  - BM_FullGameWithSevenBotsFrame: the game exactly as the programs run it (their registration,
//    the "Game" scene with its services, the real player standing and seven real bots playing),
//    after a minute of play; its argument is a number of extra static colliders placed far from
//    the play area, which must cost nothing per frame since they never move (a negative number
//    places as many objects without a collider, to tell what the objects alone cost);
//  - BM_FollowCameraInFullGame: the follow camera's own work in that game, each time: its wall
//    cast, the test of every drawn shape along its way back, the capsule test and the fade.
//
//   bench_game --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/game/headless_game.h"
#include "engine/kernel/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/character/controls/follow_camera.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/bases_test_world.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_control.h"

namespace {

using Game01::Scripts::Warehouse::WarehouseControl;
using Game01::Scripts::Warehouse::Tests::BasesWorld;

constexpr double kStep = 1.0 / 60.0;

void FillEveryBase(BasesWorld& world) {
    const auto& figures = world.Catalogue().figureCollection.figures;
    std::size_t next = 0;
    for (WarehouseControl* base : world.Bases())
        while (!base->BaseData().IsFull()) base->ClaimFigure(figures[next++ % figures.size()]);
}

void BM_GameSceneFrame(benchmark::State& state) {
    engine::DiscardingLogSink quiet;
    BasesWorld world(7);
    world.LoadGame();
    FillEveryBase(world);
    // Long enough for the belt to carry figures from end to end.
    world.Run(40.0, kStep);
    for (auto _ : state) world.engine.StepSeconds(kStep);
    state.counters["figures"] = static_cast<double>(world.Figures().size());
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(kStep * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

// About a minute of play: the bots have bought, locked and robbed, the belt is full.
constexpr double kWarmUpSeconds = 60.0;

// The game with seven bots after the warm-up; nothing, with the benchmark skipped, when it cannot start.
std::unique_ptr<bench::HeadlessGame> WarmedUpGame(benchmark::State& state) {
    auto game = std::make_unique<bench::HeadlessGame>(
        Game01::Scripts::Manager::GameControl::SeedDrawingBots(1, Game01::Scripts::Manager::GameControl::kMaxBots));
    if (!game->startupError().empty()) {
        state.SkipWithError(game->startupError().c_str());
        return nullptr;
    }
    game->Run(kWarmUpSeconds);
    return game;
}

void BM_FullGameWithSevenBotsFrame(benchmark::State& state) {
    engine::DiscardingLogSink quiet;
    const auto warmed = WarmedUpGame(state);
    if (warmed == nullptr) return;
    bench::HeadlessGame& game = *warmed;
    const auto extraObjects = static_cast<int>(std::abs(state.range(0)));
    for (int i = 0; i < extraObjects; ++i) {
        engine::GameObject& post = game.engine().CreateGameObject("Bench post");
        post.transform().SetPosition({2000.0f + 2.0f * static_cast<float>(i % 100), 0.0f,
                                      2.0f * static_cast<float>(i / 100)});
        if (state.range(0) > 0) post.AddComponent<engine::BoxCollider>();
    }
    // A few frames for the physics to take the new colliders in, outside the measured frames (and,
    // under callgrind, in a function of its own). One frame is not enough: a frame of 1/60 s holds
    // no fixed step now and then, and the first fixed step is where new colliders are settled.
    game.Run(4 * game.StepSeconds());
    for (auto _ : state) game.Step();
    state.counters["bots"] = static_cast<double>(game.engine().FindObjectsOfType<BotControl>().size());
    state.counters["figures"] =
        static_cast<double>(game.engine().FindObjectsOfType<Game01::Scripts::Figure::FigureControl>(true).size());
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(game.StepSeconds() * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullGameWithSevenBotsFrame)->Arg(0)->Arg(10'000)->Arg(-10'000)->Unit(benchmark::kMicrosecond);

void BM_FollowCameraInFullGame(benchmark::State& state) {
    engine::DiscardingLogSink quiet;
    const auto warmed = WarmedUpGame(state);
    if (warmed == nullptr) return;
    bench::HeadlessGame& game = *warmed;
    const auto cameras = game.engine().FindObjectsOfType<Vellotrix::Components::FollowCamera>();
    if (cameras.empty() || !cameras.front()->following()) {
        state.SkipWithError("no follow camera following the player");
        return;
    }
    for (auto _ : state) cameras.front()->LateUpdate();
    state.counters["shapes"] = static_cast<double>(game.engine().FindObjectsOfType<engine::MeshRenderer>().size());
}
BENCHMARK(BM_FollowCameraInFullGame)->Unit(benchmark::kMicrosecond);

}  // namespace
