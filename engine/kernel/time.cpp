/*
 * Advances every running clock but the fixed-step one from a single real frame duration. That
 * duration is capped, then scaled: a 500000 µs stall at scale 0.5 adds 500000 real, 333333
 * unscaled and 166667 game microseconds.
 */
#include "engine/kernel/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Time::deltaTime() const {
    // In a fixed step, scale 0.5 still returns the full step; only 0 stops it.
    if (inFixedStep_) return timeScale_ > 0.0f ? fixedDeltaTime() : 0.0f;
    return ToSeconds(gameDeltaMicros_);
}

void Time::SetTimeScale(float scale) {
    timeScale_ = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1.0f) : 1.0f;
}

void Time::BeginFrame(std::int64_t realDeltaMicros) {
    realDeltaMicros = std::max<std::int64_t>(0, realDeltaMicros);
    ++frameCount_;
    realMicros_ += realDeltaMicros;
    unscaledDeltaMicros_ = std::min(realDeltaMicros, kMaximumGameDeltaMicros);
    unscaledMicros_ += unscaledDeltaMicros_;
    gameDeltaMicros_ = static_cast<std::int64_t>(std::llround(static_cast<double>(unscaledDeltaMicros_) * timeScale_));
    gameMicros_ += gameDeltaMicros_;
}

}  // namespace engine
