/*
 * Turns a position in microseconds since creation into a pass and an offset within that pass,
 * renders it and runs the callbacks. Goto and Complete both start the tween once if needed and
 * then hand over to Show, which has the value written before OnUpdate and OnComplete. A callback
 * may kill the tween, so killed_ is checked again wherever more work would follow.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/kernel/log.h"
#include "engine/kernel/object.h"

namespace engine {

namespace {
// About eleven days: long enough for any animation, short enough that loops cannot overflow.
constexpr double kLongestSeconds = 1e6;

// Expects a and b of zero or more. Long tweens with many loops need the limit: 1e12 microseconds
// times ten million passes is 1e19, above the int64 maximum of about 9.2e18.
std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    if (a > std::numeric_limits<std::int64_t>::max() / b) return std::numeric_limits<std::int64_t>::max();
    return a * b;
}

// Marks the tween as inside its own step for as long as the scope lives.
class BusyScope {
public:
    // Keeps the old value so that a scope nested in another on the same flag does not clear it
    // while the outer step still runs.
    explicit BusyScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = previous_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};
}  // namespace

std::int64_t TweenSecondsToMicros(float seconds, std::string_view what) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        log::Warning("Tween " + std::string(what) + " of " + std::to_string(seconds) + " s is not a valid time; using 0");
        return 0;
    }
    const double clamped = std::min(static_cast<double>(seconds), kLongestSeconds);
    return static_cast<std::int64_t>(std::llround(clamped * 1e6));
}

void TweenCore::SetLoops(int loops, TweenLoop type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenCore::SetTarget(const Object& target) {
    target_ = MakeHandle(target);
    // The id outlives the object, which is how TargetLost tells a destroyed target from none.
    targetId_ = target.instanceId();
}

int TweenCore::EffectiveLoops() const {
    // Looping forever over nothing would never move on.
    if (loops_ < 0 && CycleMicros() == 0) return 1;
    return loops_;
}

std::int64_t TweenCore::TotalMicros() const {
    const int loops = EffectiveLoops();
    if (loops < 0) return -1;
    const std::int64_t passes = SaturatingMultiply(CycleMicros(), loops);
    return passes > std::numeric_limits<std::int64_t>::max() - delay_ ? std::numeric_limits<std::int64_t>::max()
                                                                       : delay_ + passes;
}

bool TweenCore::Goto(std::int64_t position, bool quiet) {
    if (TargetLost()) return false;
    // A tween that has already started and is moved back before its delay carries on and shows its
    // start.
    if (position < delay_ && !started_) return false;
    BusyScope busy(busy_);
    if (!started_) {
        started_ = true;
        if (loops_ < 0 && CycleMicros() == 0 && !warnedEndlessZero_) {
            warnedEndlessZero_ = true;
            log::Warning("A tween of zero length cannot loop forever; it plays once");
        }
        Startup();
        if (!quiet) Call(onStart_);
        if (killed_) return false;
    }
    const std::int64_t cycle = CycleMicros();
    const int loops = EffectiveLoops();
    const std::int64_t played = std::max<std::int64_t>(0, position - delay_);
    // Division would put the final moment in a pass that does not exist: two passes of 300000 at
    // 600000 give pass 2, offset 0. Showing pass 1 at offset 300000 gives the real end.
    if (loops >= 0 && played >= SaturatingMultiply(cycle, loops)) {
        Show(loops - 1, cycle, true, quiet);
        return true;
    }
    Show(cycle > 0 ? played / cycle : 0, cycle > 0 ? played % cycle : 0, false, quiet);
    return false;
}

void TweenCore::Complete() {
    if (TargetLost()) return;
    BusyScope busy(busy_);
    if (!started_) {
        started_ = true;
        Startup();
        Call(onStart_);
        if (killed_) return;
    }
    const std::int64_t cycle = CycleMicros();
    const int loops = EffectiveLoops();
    const std::int64_t played = std::max<std::int64_t>(0, elapsed_ - delay_);
    const std::int64_t current = cycle > 0 ? played / cycle : 0;
    Show(loops >= 0 ? loops - 1 : current, cycle, true, false);
}

void TweenCore::Show(std::int64_t cycle, std::int64_t position, bool ended, bool quiet) {
    Render(cycle, position, quiet);
    if (killed_) return;
    if (!ended) {
        // Moving off the end lets OnComplete run again on the next arrival.
        endReported_ = false;
        if (!quiet) Call(onUpdate_);
        return;
    }
    if (!quiet) Call(onUpdate_);
    if (killed_ || endReported_) return;
    // Set before the call, so completing again from inside OnComplete does not run it twice. A
    // quiet arrival sets it too.
    endReported_ = true;
    if (!quiet) Call(onComplete_);
}

}  // namespace engine
