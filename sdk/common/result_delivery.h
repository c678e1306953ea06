#pragma once
// Hands a stand-in's results to the main loop once their latency of real time has passed since
// the call, the way a real SDK calls back from its own thread. Nothing ever runs inside the call
// that asked. Results still queued when this object goes away are dropped, so a stand-in may die
// before the engine; the engine must outlive it.

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace sdk {

class ResultDelivery {
public:
    explicit ResultDelivery(engine::Engine& engine);
    ResultDelivery(const ResultDelivery&) = delete;
    ResultDelivery& operator=(const ResultDelivery&) = delete;

    // Runs `result` at the first main-loop callback step at which `latencyMicros` (clamped to
    // at least 0) have passed since now.
    void After(std::int64_t latencyMicros, std::function<void()> result);

    std::int64_t nowMicros() const;
    engine::Engine& engine() const { return engine_; }

private:
    engine::Engine& engine_;
    // Expires with this object; queued results check it before they run.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace sdk
