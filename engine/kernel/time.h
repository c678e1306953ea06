#pragma once
// The engine's clocks, kept in integer microseconds so that long runs do not drift. The float
// seconds the game reads are derived from them.

#include <cstdint>

namespace engine {

inline constexpr std::int64_t kMicrosPerSecond = 1'000'000;
inline constexpr std::int64_t kFixedStepMicros = 20'000;  // 0.02 s
// A frame longer than this counts as this long in game time, so a stall cannot flood the
// fixed-step loop.
inline constexpr std::int64_t kMaximumGameDeltaMicros = 333'333;

class Time {
public:
    // Game time: scaled by the time scale.
    float deltaTime() const;
    float time() const { return ToSeconds(inFixedStep_ ? fixedMicros_ : gameMicros_); }
    std::int64_t gameMicros() const { return gameMicros_; }
    // Unscaled: frame time ignoring the time scale.
    float unscaledDeltaTime() const { return ToSeconds(unscaledDeltaMicros_); }
    float unscaledTime() const { return ToSeconds(unscaledMicros_); }
    std::int64_t unscaledMicros() const { return unscaledMicros_; }
    // Real: time since the engine started, whatever the game does.
    float realtimeSinceStartup() const { return ToSeconds(realMicros_); }
    std::int64_t realMicros() const { return realMicros_; }

    float fixedDeltaTime() const { return ToSeconds(kFixedStepMicros); }
    std::int64_t fixedMicros() const { return fixedMicros_; }
    bool inFixedStep() const { return inFixedStep_; }

    // 0 (paused) or 1; other values are clamped into [0, 1].
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    std::int64_t frameCount() const { return frameCount_; }

    static float ToSeconds(std::int64_t micros) { return static_cast<float>(static_cast<double>(micros) / 1e6); }

private:
    friend class Engine;

    void BeginFrame(std::int64_t realDeltaMicros);

    std::int64_t gameMicros_ = 0;
    std::int64_t gameDeltaMicros_ = 0;
    std::int64_t unscaledMicros_ = 0;
    std::int64_t unscaledDeltaMicros_ = 0;
    std::int64_t realMicros_ = 0;
    std::int64_t fixedMicros_ = 0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
};

}  // namespace engine
