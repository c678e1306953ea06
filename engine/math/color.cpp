/*
 * Blends colours per channel and parses them from text. A leading '#' commits the text to the hex
 * form, so a malformed one fails without trying the names.
 */
#include "engine/math/color.h"

#include <array>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {

Color Color::Lerp(Color a, Color b, float t) {
    return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Callers test for a negative value, as 0 is a valid digit.
    return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, Color>, 12> kNames{{
        {"white", White()}, {"black", Black()}, {"red", Red()}, {"green", Green()},
        {"blue", Blue()}, {"yellow", Yellow()}, {"clear", Clear()},
        {"orange", {1.0f, 0.647f, 0.0f, 1.0f}}, {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},
        {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}}, {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
    }};
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts opaque because six digits fill only the first three channels.
        std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            const int high = HexDigit(hex[2 * i]);
            const int low = HexDigit(hex[2 * i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            // "#FF8000" gives 1.0, 128 / 255 = 0.502 and 0.0.
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    // Names match exactly and in lower case: "Red" yields nothing, though hex digits may be in
    // either case.
    for (const auto& [name, color] : kNames)
        if (name == text) return color;
    return std::nullopt;
}

}  // namespace engine
