/*
 * Turns linear progress into eased progress and translates between curves and their names.
 * EaseValue settles the ends and out-of-range input itself, so Shape only ever sees values
 * strictly between 0 and 1. One table serves both name lookups.
 */
#include "engine/tween/easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// The usual "back" overshoot of about 10 %.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// A new curve needs a row here and a larger array size; without the row EaseName would call it
// "Linear" and ParseEase could not find it.
constexpr std::array<std::pair<Ease, std::string_view>, 13> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
}};

float Shape(Ease ease, float t) {
    const float u = 1.0f - t;  // distance left to go
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InOutBack: {
            // s runs from 0 at either end to 1 in the middle, so one formula serves both halves.
            // For t = 0.25, s is 0.5 and half is about -0.09968; t = 0.75 gives the same half and
            // returns about 1.09968.
            const float s = 2.0f * (t < 0.5f ? t : u);
            const float half = 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
            return t < 0.5f ? half : 1.0f - half;
        }
    }
    // Reached only by a value outside the enumeration, which then behaves as Linear.
    return t;
}
}  // namespace

// The first test is negated so that NaN, which fails every ordered comparison, also gives 0.
float EaseValue(Ease ease, float t) {
    // The ends are exact whatever rounding the formulas would give.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Shape(ease, t);
}

// The view refers to a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : kNames)
        if (value == ease) return name;
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace engine
