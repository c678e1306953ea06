/*
 * A plain RGBA value, opaque white by default, with named constants, blending and parsing;
 * channels are stored as given, without clamping.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Compares the floats exactly: "#808080" parses to 128 / 255 = 0.502 and so differs from
    // "grey", which is 0.5.
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }

    static Color Lerp(Color a, Color b, float t);
    // "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...); nothing when neither.
    static std::optional<Color> Parse(std::string_view text);
};

}  // namespace engine
