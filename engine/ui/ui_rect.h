#pragma once
// An axis-aligned rectangle in pixels. The retained tree measures from the bottom-left corner
// with y up; the immediate-mode port lays out from the top-left corner with y down. The struct
// is the same, only the reading of `y` differs.

#include <algorithm>

#include "engine/math/vector.h"

namespace engine {

struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const UiRect&) const = default;

    static constexpr UiRect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so a point on the border between two siblings hits the one drawn last.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    // The same rectangle with a positive width and height.
    constexpr UiRect Normalized() const {
        const float left = std::min(x, x + width);
        const float bottom = std::min(y, y + height);
        return {left, bottom, width < 0.0f ? -width : width, height < 0.0f ? -height : height};
    }
};

}  // namespace engine
