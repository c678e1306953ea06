#pragma once
// A tween of one value through a getter and a setter: it reads its start value the first time
// it plays and writes the eased blend towards its end value on every step.

#include <functional>
#include <utility>

#include "engine/tween/tween_core.h"
#include "engine/tween/tween_values.h"

namespace engine {

template <TweenableValue T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, std::int64_t durationMicros)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(durationMicros) {}

    std::int64_t CycleMicros() const override { return duration_; }

private:
    void Startup() override {
        if (getter_) start_ = getter_();
    }

    void Render(std::int64_t cycle, std::int64_t position, bool /*quiet*/) override {
        if (!setter_) return;
        // Progress along the pass, turned round on the way back of a yoyo.
        const bool atEnd = position >= duration_;
        const bool back = Backwards(cycle);
        if (atEnd) {
            setter_(back ? start_ : end_);
            return;
        }
        const float forward = static_cast<float>(static_cast<double>(position) / static_cast<double>(duration_));
        const float progress = back ? 1.0f - forward : forward;
        if (progress <= 0.0f) {
            setter_(start_);
        } else if (progress >= 1.0f) {
            setter_(end_);
        } else {
            setter_(Blend(start_, end_, EaseValue(ease(), progress)));
        }
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_{};
    std::int64_t duration_;
};

}  // namespace engine
