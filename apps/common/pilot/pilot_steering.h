#pragma once
// The stick value that walks the player in a wanted world direction. The character walks
// relative to the main camera: a stick (x, y) heads along the camera's flattened right times x
// plus its flattened forward times y, so the pilot inverts that for whatever camera is looking,
// a fixed overview or one that follows the player.

#include "engine/math/vector.h"

namespace apps::pilot {

// `wanted` is a horizontal direction (its height is ignored); `cameraRight` and
// `cameraFlatForward` are the main camera's right and forward (their heights are ignored and
// they need not be unit length). The answer has length `strength` (0 to 1), or is zero when
// `wanted` is. A camera looking straight down (no flat forward) is read from its right alone.
engine::Vector2 StickFor(engine::Vector3 wanted, engine::Vector3 cameraRight, engine::Vector3 cameraFlatForward,
                         float strength = 1.0f);

// The horizontal distance between two points.
float FlatDistance(engine::Vector3 a, engine::Vector3 b);

}  // namespace apps::pilot
