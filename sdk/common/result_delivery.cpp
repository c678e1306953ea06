#include "sdk/common/result_delivery.h"

#include <algorithm>
#include <utility>

#include "engine/kernel/engine.h"

namespace sdk {

namespace {
// The queue counts a delay from its last drain, which can be up to a frame before the real time
// of the call; so the callback checks the real clock and waits again for what is left.
void PostWhenDue(engine::Engine& engine, std::int64_t dueMicros, std::weak_ptr<const bool> alive,
                 std::function<void()> result) {
    const std::int64_t wait = std::max<std::int64_t>(0, dueMicros - engine.time().realMicros());
    engine.mainLoop().PostDelayed(wait, [&engine, dueMicros, alive = std::move(alive), result = std::move(result)]() mutable {
        if (alive.expired()) return;
        if (engine.time().realMicros() < dueMicros) {
            PostWhenDue(engine, dueMicros, std::move(alive), std::move(result));
            return;
        }
        result();
    });
}
}  // namespace

ResultDelivery::ResultDelivery(engine::Engine& engine) : engine_(engine) {}

std::int64_t ResultDelivery::nowMicros() const { return engine_.time().realMicros(); }

void ResultDelivery::After(std::int64_t latencyMicros, std::function<void()> result) {
    if (!result) return;
    PostWhenDue(engine_, nowMicros() + std::max<std::int64_t>(0, latencyMicros), alive_, std::move(result));
}

}  // namespace sdk
