#pragma once
// What hides the player from the camera besides the physics' obstacles: any solid shape that is
// drawn (a figure on the belt or in someone's hands, a bot, a sign) and has no collider the camera
// could meet. Each shape is tested by its bounding box in its own space, so a shape that is
// scaled or turned is tested where it is drawn.

#include <cstdint>
#include <optional>

#include "engine/math/vector.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Vellotrix::Components {

// How far `point` is from the segment from `a` to `b`.
float DistanceToSegment(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b);

// The distance from `from` along the segment to `to` at which it first enters an opaque shape on
// one of `layers`, leaving out `ignored` and everything under it. Shapes that already hold `from`
// are left out too: nothing could be done about them.
std::optional<float> FirstShapeAlong(const engine::Engine& engine, engine::Vector3 from, engine::Vector3 to,
                                     std::uint32_t layers, const engine::GameObject* ignored);

}  // namespace Vellotrix::Components
