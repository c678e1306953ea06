#pragma once
// Four colours, one per corner of a rectangle, that a renderer blends across it.

#include "engine/math/color.h"

namespace engine {

struct CornerGradient {
    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomLeft = Color::White();
    Color bottomRight = Color::White();

    bool operator==(const CornerGradient&) const = default;
};

}  // namespace engine
