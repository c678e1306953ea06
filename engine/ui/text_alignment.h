#pragma once
// Where text sits inside its rectangle; shared by retained texts and the immediate-mode port.

#include <cstdint>

namespace engine {

enum class TextAlignment : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 for left, 0.5 for centre, 1 for right.
constexpr float HorizontalFactor(TextAlignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
// 0 for upper, 0.5 for middle, 1 for lower: the share of the free height left above the text.
constexpr float VerticalFactor(TextAlignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

}  // namespace engine
