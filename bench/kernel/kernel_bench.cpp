// The frame's fixed costs: visiting many components with an update hook, resuming many waiting
// routines.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/kernel/engine.h"

namespace {

constexpr int kCount = 10'000;

// Update does almost nothing, so a frame's time is mostly the cost of reaching the components. The
// routine benchmarks use one as the host that starts their routines.
class Spinner : public engine::Component {
public:
    using engine::Component::Component;
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

void BM_FrameOf10kUpdatingComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kCount; ++i) engine.CreateGameObject("spinner").AddComponent<Spinner>();
    // One frame runs untimed so that first-frame work, such as starting the components, stays out
    // of the measurement.
    engine.Step(16'667);
    for (auto _ : state) engine.Step(16'667);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameOf10kUpdatingComponents);

// The same components updated by a plain loop of virtual calls: the floor the frame is measured
// against.
void BM_PlainVirtualLoopOverTheSame10k(benchmark::State& state) {
    // The engine only creates and owns the components here; it is not stepped, so none of its
    // frame work is timed.
    engine::Engine engine;
    std::vector<engine::Component*> components;
    for (int i = 0; i < kCount; ++i) components.push_back(&engine.CreateGameObject("spinner").AddComponent<Spinner>());
    for (auto _ : state) {
        for (engine::Component* component : components) component->Update();
        // Forces the changed angles to count as written to memory, so the compiler cannot merge or
        // drop passes of the loop.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoopOverTheSame10k);

engine::Routine WaitForever() {
    // One wait lasts about 216,000 frames of 16,667 µs, so a measured frame normally finds the
    // routines still waiting and pays only for checking them.
    for (;;) co_await engine::WaitForSeconds{3600.0};
}

void BM_FrameWith10kWaitingRoutines(benchmark::State& state) {
    engine::Engine engine;
    engine::Component& host = engine.CreateGameObject("host").AddComponent<Spinner>();
    for (int i = 0; i < kCount; ++i) host.StartRoutine(WaitForever());
    engine.Step(16'667);
    for (auto _ : state) engine.Step(16'667);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameWith10kWaitingRoutines);

// The routine keeps a reference to the counter and never finishes, so the counter must stay valid
// for as long as the engine steps.
engine::Routine EveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

void BM_Resume10kRoutinesEveryFrame(benchmark::State& state) {
    engine::Engine engine;
    int counter = 0;
    engine::Component& host = engine.CreateGameObject("host").AddComponent<Spinner>();
    for (int i = 0; i < kCount; ++i) host.StartRoutine(EveryFrame(counter));
    engine.Step(16'667);
    for (auto _ : state) engine.Step(16'667);
    // Keeps the increments observable. Each routine adds one per resume, so the items counted are
    // resumes.
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Resume10kRoutinesEveryFrame);

// The cost of a frame with no objects at all, a baseline to compare the other frame timings with.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) engine.Step(16'667);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
