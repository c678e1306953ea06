// The template shell's screen manager: what it adds to a frame when nothing is queued (the
// queue runner's check), sorting the showing screens, and one whole message popup from its
// show to its destruction, with its transitions, counted in frames of 1/60 s.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/kernel/engine.h"
#include "engine/ui/ui_module.h"
#include "game/template/screens/screen_manager.h"
#include "game/template/screens/simple_popup.h"

namespace {

using ScreenMgr::ScreenManager;
using ScreenMgr::SimplePopup;

// Members are built in declaration order, so the engine exists before the UI module is added to
// it, and both exist before the constructor body creates the manager.
struct ShellBench {
    engine::Engine engine;
    engine::UiModule& ui = engine.AddModule<engine::UiModule>(engine);
    ScreenManager* manager = nullptr;

    explicit ShellBench(int showing) {
        ScreenMgr::RegisterShellScreens(engine);
        ScreenManager::Settings settings;
        settings.allScreens.emplace_back(std::string(SimplePopup::kAssetPath));
        manager = &ScreenManager::Create(engine, std::move(settings));
        for (int i = 0; i < showing; ++i) ScreenMgr::ShowPopupMessage(*manager, "Message " + std::to_string(i));
        while (manager->pendingSteps() > 0 || manager->isRunningStep()) Frame();
        // Once the queue is empty, sixty more frames pass, one second of engine time, so the
        // measured loops do not start right behind the last queued step.
        for (int i = 0; i < 60; ++i) Frame();
    }
    void Frame() { engine.StepSeconds(1.0 / 60.0); }
};

void BM_IdleManagerChecksItsQueue(benchmark::State& state) {
    ShellBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) bench.manager->Update();
    benchmark::DoNotOptimize(bench.manager->pendingSteps());
}
BENCHMARK(BM_IdleManagerChecksItsQueue)->Arg(0)->Arg(5);

void BM_SortShowingScreens(benchmark::State& state) {
    ShellBench bench(static_cast<int>(state.range(0)));
    int order = 0;
    // The order runs 0 to 6 and wraps, so successive calls pass different values. The front screen
    // is fetched anew each time, as sorting may put another one there.
    for (auto _ : state) bench.manager->showingScreens().front()->SetSortingOrder(order++ % 7);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SortShowingScreens)->Arg(2)->Arg(8);

void BM_MessagePopupFromShowToDestruction(benchmark::State& state) {
    ShellBench bench(0);
    std::int64_t frames = 0;
    for (auto _ : state) {
        SimplePopup* popup = ScreenMgr::ShowPopupMessage(*bench.manager, "Saved", std::string("Done"));
        // Both conditions are needed: before the show has begun, a popup that is not transitioning
        // is not yet showing either.
        while (!popup->IsShowing() || popup->IsTransitioning()) {
            bench.Frame();
            ++frames;
        }
        popup->HideScreen();
        // Waiting until the manager has no children puts the popup's destruction inside the
        // iteration, and the next one starts from an empty manager.
        while (!bench.manager->transform().children().empty()) {
            bench.Frame();
            ++frames;
        }
    }
    // kAvgIterations divides the total by the iteration count, so 900 frames over 10 iterations
    // are reported as 90.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MessagePopupFromShowToDestruction)->Unit(benchmark::kMicrosecond);

}  // namespace
