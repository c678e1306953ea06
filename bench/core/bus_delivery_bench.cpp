// One publish of a topic to 100 subscribers, for the three kinds of handler the game uses.

#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <vector>

#include "engine/kernel/engine.h"
#include "game/core/observer.h"

namespace {

using Handler = Observer::CallBackObserver;
// Each benchmark counts iterations times this number as its items, so the reported rate is per
// delivery, not per publish.
constexpr int kSubscribers = 100;

// The handler only adds one, so the time measured is almost wholly the bus's delivery.
class CountingComponent : public engine::Component {
public:
    using engine::Component::Component;
    void OnGold(const std::any& /*payload*/) { ++calls; }
    long calls = 0;
};

// The same counter without the component base, so it can be bound through a shared pointer and
// needs no engine.
struct CountingObject {
    void OnGold(const std::any& /*payload*/) { ++calls; }
    long calls = 0;
};

void BM_NotifyComponentSubscribers(benchmark::State& state) {
    engine::Engine engine;
    Observer bus;
    // Plain pointers are enough: the engine owns the components and outlives the loop.
    std::vector<CountingComponent*> subscribers;
    for (int i = 0; i < kSubscribers; ++i) {
        subscribers.push_back(&engine.CreateGameObject("Subscriber").AddComponent<CountingComponent>());
        bus.AddObserver("Gold", Handler::Bind(*subscribers.back(), &CountingComponent::OnGold));
    }
    for (auto _ : state) bus.Notify("Gold");
    state.SetItemsProcessed(state.iterations() * kSubscribers);
    // Makes the count observable, so the compiler cannot discard the handlers' work.
    benchmark::DoNotOptimize(subscribers.front()->calls);
}
BENCHMARK(BM_NotifyComponentSubscribers);

void BM_NotifySharedObjectSubscribers(benchmark::State& state) {
    Observer bus;
    // Holds a reference to each object for the whole benchmark, so every publish finds all 100
    // alive.
    std::vector<std::shared_ptr<CountingObject>> subscribers;
    for (int i = 0; i < kSubscribers; ++i) {
        subscribers.push_back(std::make_shared<CountingObject>());
        bus.AddObserver("Gold", Handler::Bind(subscribers.back(), &CountingObject::OnGold));
    }
    for (auto _ : state) bus.Notify("Gold");
    state.SetItemsProcessed(state.iterations() * kSubscribers);
    benchmark::DoNotOptimize(subscribers.front()->calls);
}
BENCHMARK(BM_NotifySharedObjectSubscribers);

void BM_NotifyFunctionSubscribersWithPayload(benchmark::State& state) {
    Observer bus;
    long calls = 0;
    for (int i = 0; i < kSubscribers; ++i)
        bus.AddObserver("Gold", Handler::FromFunction([&calls](const std::any& payload) {
            // Reads the payload, so the cost of passing it is part of the measurement; with a
            // value present each delivery adds 1.
            calls += payload.has_value() ? 1 : 0;
        }));
    // Built once outside the loop, which keeps the cost of making the std::any out of the timing.
    const std::any payload = 5;
    for (auto _ : state) bus.Notify("Gold", payload);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_NotifyFunctionSubscribersWithPayload);

}  // namespace
