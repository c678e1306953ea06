#pragma once
// Easing curves: progress 0..1 in, shaped progress out. Every curve gives exactly 0 at 0 and
// exactly 1 at 1; the "back" curves overshoot in between.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// The shaped progress of `t`; `t` outside 0..1 is clamped first.
float EaseValue(Ease ease, float t);

// "Linear", "InOutQuad", ... as written in the enumeration.
std::string_view EaseName(Ease ease);
// The curve of that name (exact spelling), for curves named in JSON data; nothing when unknown.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
