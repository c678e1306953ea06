// One frame of the full game scene, headless at a 1/60 s step: eight bases with all ten slots
// filled, the conveyor running with figures on the belt, the player and the bots standing. The
// counter "game_s_per_wall_s" is how many seconds of game one core simulates per second.
//
//   bench_game --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include "engine/kernel/log.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/tests/bases_test_world.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/figures/figure_control.h"

namespace {

using Game01::Scripts::Warehouse::WarehouseControl;
using Game01::Scripts::Warehouse::Tests::BasesWorld;

constexpr double kStep = 1.0 / 60.0;

// Keeps the benchmark's output readable: the world's set-up warns about screens it lacks.
class QuietLog final : public engine::LogSink {
public:
    QuietLog() { engine::log::AddSink(this); }
    ~QuietLog() override { engine::log::RemoveSink(this); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    void Write(engine::LogLevel /*level*/, std::string_view /*text*/) override {}
};

void FillEveryBase(BasesWorld& world) {
    const auto& figures = world.Catalogue().figureCollection.figures;
    std::size_t next = 0;
    for (WarehouseControl* base : world.Bases())
        while (!base->BaseData().IsFull()) base->ClaimFigure(figures[next++ % figures.size()]);
}

void BM_GameSceneFrame(benchmark::State& state) {
    QuietLog quiet;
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

}  // namespace
