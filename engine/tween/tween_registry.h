#pragma once
// Owner of the running tweens and of the slots behind their handles. Tweens advance in the order
// they were created; one created during the tween step first moves in the next one. A tween
// counts time from the clock reading at its creation, so one created in an Update has not moved
// when the same frame's tween step reaches it.
//
// Killing releases a tween's slot at once (its handles read inactive); the tween itself is freed
// at the end of the next tween step. A tween whose target has been destroyed is killed silently,
// without callbacks, before it would write again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine {

class Time;

class TweenRegistry {
public:
    explicit TweenRegistry(const Time& time) : time_(&time) {}
    TweenRegistry(const TweenRegistry&) = delete;
    TweenRegistry& operator=(const TweenRegistry&) = delete;

    // Takes a new top-level tween. Returns its slot and generation for a handle.
    TweenCore& Add(std::unique_ptr<TweenCore> tween);
    TweenCore* Find(std::uint32_t slot, std::uint32_t generation) const;
    std::uint32_t GenerationOf(std::uint32_t slot) const { return slots_[slot].generation; }

    // One tween step.
    void Advance();

    // `complete` runs the tween to its end first (end value, OnUpdate, OnComplete).
    void Kill(TweenCore& tween, bool complete);
    // Top-level tweens whose target is the object with this id; returns how many.
    int KillTarget(std::uint64_t targetId, bool complete);
    int KillAll(bool complete);

    // Moves a top-level tween out of the running list, for a sequence to own.
    std::unique_ptr<TweenCore> TakeForNesting(TweenCore& tween);
    // A tween changing clocks counts on the new one from now on.
    void SetClock(TweenCore& tween, TweenClock clock);

    // Running top-level tweens (sequences count as one).
    std::size_t activeCount() const { return activeCount_; }

private:
    struct Slot {
        TweenCore* tween = nullptr;
        std::uint32_t generation = 1;
    };

    std::int64_t NowMicros(TweenClock clock) const;
    std::uint32_t AllocateSlot(TweenCore& tween);
    void ReleaseSlots(TweenCore& tween);
    void Finish(TweenCore& tween);
    void Compact();

    const Time* time_;
    std::vector<std::unique_ptr<TweenCore>> running_;  // creation order; empty entries were nested
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t activeCount_ = 0;
};

}  // namespace engine
