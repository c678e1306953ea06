// The developer console's per-frame cost: closed, it only watches for a corner release; open, it
// draws its bar and a list of entries (here through the recording backend, which measures the
// console's own work and not a renderer's), with a search that filters them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/ui/recording_immediate_ui.h"
#include "engine/ui/ui_module.h"
#include "game/tools/cheats/cheat_code.h"

namespace {

using QTZModules::CheatCode;
using QTZModules::ConsoleCode;

// Declaration order matters: the modules are added before the console component is created, and
// the recorder is handed to the UI module, leaving only a reference here.
struct ConsoleBench {
    engine::Engine engine;
    engine::InputModule& input = engine.AddModule<engine::InputModule>(engine, engine::InputBindings{});
    engine::UiModule& ui = engine.AddModule<engine::UiModule>(engine);
    engine::RecordingImmediateUi& recorder = ui.SetImmediateUi(std::make_unique<engine::RecordingImmediateUi>());
    CheatCode& console = engine.CreateGameObject("CheatCode").AddComponent<CheatCode>(ConsoleCode::From("8416"));

    explicit ConsoleBench(int entries) {
        // The remainder of i picks the kind of entry: 0 a button, 1 an input, 2 a dropdown. With
        // 10 entries that makes 4 buttons, 3 inputs and 3 dropdowns.
        for (int i = 0; i < entries; ++i) {
            if (i % 3 == 1)
                console.AddCheatCodeButtonWithInput("Input " + std::to_string(i), {}, QTZModules::InputParam{"Value", std::int64_t{i}});
            else if (i % 3 == 2)
                console.AddCheatCodeButtonWithDropdown("Choice " + std::to_string(i), {}, {"One", "Two", "Three"}, 0);
            else
                console.AddCheatCodeButton("Button " + std::to_string(i), {});
        }
        // One whole frame runs before any timing, so first-frame work stays out of the results.
        engine.StepSeconds(1.0 / 60.0);
    }

    // Calls the console's drawing directly between the recorder's begin and end, so no engine
    // frame is counted with it.
    void Pass() {
        recorder.BeginPass({1280.0f, 720.0f});
        console.OnImmediateGui(recorder);
        recorder.EndPass();
    }
};

void BM_ClosedConsoleWatchesThePointer(benchmark::State& state) {
    ConsoleBench bench(30);
    // Update is called without stepping the engine, so the rest of the frame is left out.
    for (auto _ : state) bench.console.Update();
    benchmark::DoNotOptimize(bench.console.tapCount());
}
BENCHMARK(BM_ClosedConsoleWatchesThePointer);

void BM_OpenConsoleDrawsItsEntries(benchmark::State& state) {
    ConsoleBench bench(static_cast<int>(state.range(0)));
    bench.console.SetCheatCodeState(QTZModules::ShowCheatCodeState::ShowCheatCode);
    for (auto _ : state) bench.Pass();
    // Counting entries and not passes gives a rate per entry, which makes the runs with 10 and 100
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    benchmark::DoNotOptimize(bench.recorder.calls().size());
}
BENCHMARK(BM_OpenConsoleDrawsItsEntries)->Arg(10)->Arg(100);

void BM_OpenConsoleWithASearch(benchmark::State& state) {
    ConsoleBench bench(100);
    bench.console.SetCheatCodeState(QTZModules::ShowCheatCodeState::ShowCheatCode);
    // The text is queued for the next pass only. The untimed pass below takes it in, so the timed
    // passes draw a list that is already being searched. It is typed in capitals, while the labels
    // read "Input 1" or "Input 10".
    bench.recorder.TypeNextPass(std::string(CheatCode::kSearchFieldId), "INPUT 1");
    bench.Pass();
    for (auto _ : state) bench.Pass();
    benchmark::DoNotOptimize(bench.recorder.calls().size());
}
BENCHMARK(BM_OpenConsoleWithASearch);

}  // namespace
