#pragma once
// What every tween shares, value tweens and sequences alike: delay, loops, the clock it counts
// on, its target, pause, callbacks, and the one rule that turns "time since it was created" into
// a state. The registry (tween_registry.h) owns the running ones; game code holds handles
// (tween_handle.h).
//
// A step of a tween, in this order: on the first step after its delay it reads its start values
// and calls OnStart; it writes its value, then OnUpdate; in the step where it ends it writes the
// exact end value, then OnUpdate, then OnComplete.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/kernel/handle.h"
#include "engine/tween/easing.h"

namespace engine {

class Object;

enum class TweenLoop : std::uint8_t {
    Restart,  // every pass plays from the start to the end
    Yoyo,     // every second pass plays back from the end to the start
};

enum class TweenClock : std::uint8_t {
    Game,  // scaled game time: stands still at time scale 0
    Real,  // unscaled frame time: keeps running at time scale 0
};

// Seconds from game code turned into the microseconds tweens count in; negative or non-finite
// seconds log a warning naming `what` and give 0.
std::int64_t TweenSecondsToMicros(float seconds, std::string_view what);

class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings ---
    void SetDelayMicros(std::int64_t delay) { delay_ = delay; }
    // A negative count loops forever; 0 counts as 1.
    void SetLoops(int loops, TweenLoop type);
    void SetEase(Ease ease) { ease_ = ease; }
    Ease ease() const { return ease_; }
    void SetTarget(const Object& target);
    void AdoptTargetOf(const TweenCore& other) {
        target_ = other.target_;
        targetId_ = other.targetId_;
    }
    bool hasTarget() const { return targetId_ != 0; }
    std::uint64_t targetId() const { return targetId_; }
    // Had a target, and that target has been destroyed.
    bool TargetLost() const { return targetId_ != 0 && !target_; }
    void SetOnStart(std::function<void()> callback) { onStart_ = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    // --- timing ---
    // One pass, without delay or loops.
    virtual std::int64_t CycleMicros() const = 0;
    // Delay plus every pass; -1 when it loops forever.
    std::int64_t TotalMicros() const;
    // Puts the tween where it is `position` microseconds after its creation (delay included),
    // with callbacks unless `quiet`. True once it has reached its end.
    bool Goto(std::int64_t position, bool quiet);
    // Jumps to the end: the last pass's end, or the current pass's end when it loops forever;
    // the end value, OnUpdate, then OnComplete.
    void Complete();

    // --- bookkeeping for the registry ---
    TweenClock clock() const { return clock_; }
    void SetClock(TweenClock clock) { clock_ = clock; }
    std::int64_t clockMark() const { return clockMark_; }
    void SetClockMark(std::int64_t mark) { clockMark_ = mark; }
    std::int64_t elapsed() const { return elapsed_; }
    void AddElapsed(std::int64_t delta) { elapsed_ += delta; }
    bool started() const { return started_; }
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool killed() const { return killed_; }
    void MarkKilled() { killed_ = true; }
    bool nested() const { return nested_; }
    void MarkNested() { nested_ = true; }
    // Inside one of its own steps (its callbacks are running).
    bool busy() const { return busy_; }
    std::uint32_t slot() const { return slot_; }
    void SetSlot(std::uint32_t slot) { slot_ = slot; }
    // Tweens owned by this one (a sequence's), for releasing their handles with it.
    virtual void ForEachChild(const std::function<void(TweenCore&)>& /*visit*/) {}

protected:
    TweenCore() = default;

    // The first time it plays: read start values.
    virtual void Startup() {}
    // Shows pass `cycle` (0-based) at `position` microseconds into that pass, 0..CycleMicros();
    // `position` equals CycleMicros() only at the end of a pass that finishes the tween.
    virtual void Render(std::int64_t cycle, std::int64_t position, bool quiet) = 0;
    // Whether pass `cycle` plays backwards.
    bool Backwards(std::int64_t cycle) const { return loopType_ == TweenLoop::Yoyo && cycle % 2 == 1; }

private:
    int EffectiveLoops() const;
    void Show(std::int64_t cycle, std::int64_t position, bool ended, bool quiet);
    void Call(const std::function<void()>& callback) const {
        if (callback) callback();
    }

    std::int64_t delay_ = 0;
    int loops_ = 1;
    TweenLoop loopType_ = TweenLoop::Restart;
    Ease ease_ = Ease::OutQuad;
    TweenClock clock_ = TweenClock::Game;
    Handle<const Object> target_;
    std::uint64_t targetId_ = 0;
    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;

    std::int64_t clockMark_ = 0;
    std::int64_t elapsed_ = 0;
    std::uint32_t slot_ = 0;
    bool started_ = false;
    bool endReported_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool nested_ = false;
    bool busy_ = false;
    bool warnedEndlessZero_ = false;
};

}  // namespace engine
