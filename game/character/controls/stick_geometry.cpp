/*
 * Pure helpers that limit a stick's value and convert a pixel offset into the parent's units.
 */
#include "game/character/controls/stick_geometry.h"

#include "engine/math/mathf.h"

namespace Vellotrix::Mobile {

engine::Vector2 ClampPerAxis(engine::Vector2 value) {
    return {engine::math::Clamp(value.x, -1.0f, 1.0f), engine::math::Clamp(value.y, -1.0f, 1.0f)};
}

engine::Vector2 KnobPositionFor(const engine::RectTransform& knobParent, engine::Vector2 screenOffset) {
    const engine::Vector2 scale = knobParent.geometry().frame.scale;
    // A parent scaled to nothing would divide by zero. Otherwise 50 pixels at scale 2 become 25
    // units.
    if (scale.x == 0.0f || scale.y == 0.0f) return engine::Vector2::Zero();
    return {screenOffset.x / scale.x, screenOffset.y / scale.y};
}

}  // namespace Vellotrix::Mobile
