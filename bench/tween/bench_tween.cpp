// The cost of the tween step with many tweens running, as a busy UI has them.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/tween/tween_module.h"

namespace {

// One frame of the tween step alone, with `state.range(0)` float tweens that never finish.
void BM_AdvanceFloatTweens(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    auto& tweens = engine.AddModule<engine::TweenModule>(engine);
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* value = &values[i];
        tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 2.0f)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::TweenLoop::Yoyo);
    }
    engine.StepSeconds(1.0 / 60.0);  // every tween has read its start value
    for (auto _ : state) {
        engine.StepSeconds(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// The same with the engine frame empty of tweens, to see what the frame itself costs.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.AddModule<engine::TweenModule>(engine);
    for (auto _ : state) engine.StepSeconds(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
