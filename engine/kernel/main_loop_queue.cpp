/*
 * Collects callbacks and runs them as one batch. Post appends to ready_, while PostDelayed stores
 * a due time and a running number in delayed_. Drain takes all of ready_, adds the delayed entries
 * that have fallen due, and calls them one by one, logging an exception so that the callbacks
 * after it still run.
 */
#include "engine/kernel/main_loop_queue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/kernel/log.h"
#include "engine/kernel/time.h"

namespace engine {

void MainLoopQueue::Post(std::function<void()> callback) {
    if (callback) ready_.push_back(std::move(callback));
}

void MainLoopQueue::PostDelayed(std::int64_t delayMicros, std::function<void()> callback) {
    if (!callback) return;
    // A negative delay counts as 0. The running number settles equal due times, because std::sort
    // may reorder equal elements.
    delayed_.push_back(Delayed{time_->realMicros() + std::max<std::int64_t>(0, delayMicros), nextOrder_++, std::move(callback)});
}

void MainLoopQueue::Drain(std::int64_t realMicros) {
    std::vector<std::function<void()>> batch;
    // ready_ is empty before any callback runs, so a Post made from a callback cannot grow the
    // batch being walked.
    batch.swap(ready_);
    // Due delayed callbacks join in the order they fall due, then the order they were posted.
    std::vector<Delayed> due;
    auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                       [&](const Delayed& d) { return d.dueMicros > realMicros; });
    std::move(split, delayed_.end(), std::back_inserter(due));
    delayed_.erase(split, delayed_.end());
    std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
        return a.dueMicros != b.dueMicros ? a.dueMicros < b.dueMicros : a.order < b.order;
    });
    for (Delayed& d : due) batch.push_back(std::move(d.callback));

    for (auto& callback : batch) {
        try {
            callback();
        } catch (const std::exception& e) {
            log::Error(std::string("main loop callback failed: ") + e.what());
        } catch (...) {
            log::Error("main loop callback failed with an unknown exception");
        }
    }
}

void MainLoopQueue::Clear() {
    ready_.clear();
    delayed_.clear();
}

}  // namespace engine
