#pragma once
// Callbacks posted from anywhere (SDK stand-ins above all) to run on the main loop, in the frame's
// callback step. A callback posted while the queue is draining runs in the next frame, so nothing
// ever runs inside the call that posted it.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Time;

class MainLoopQueue {
public:
    explicit MainLoopQueue(const Time& time) : time_(&time) {}

    void Post(std::function<void()> callback);
    // Runs once `delayMicros` of real time have passed since the call, at the first callback
    // step after that.
    void PostDelayed(std::int64_t delayMicros, std::function<void()> callback);

    // Runs what is due at `realMicros`; callbacks posted meanwhile wait for the next drain.
    void Drain(std::int64_t realMicros);
    std::size_t pending() const { return ready_.size() + delayed_.size(); }
    void Clear();

private:
    struct Delayed {
        std::int64_t dueMicros;
        std::uint64_t order;
        std::function<void()> callback;
    };
    std::vector<std::function<void()>> ready_;
    std::vector<Delayed> delayed_;
    const Time* time_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
