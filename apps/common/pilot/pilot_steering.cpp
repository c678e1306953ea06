#include "apps/common/pilot/pilot_steering.h"

#include <algorithm>
#include <cmath>

namespace apps::pilot {

namespace {

constexpr float kTiny = 1e-6f;

struct Flat {
    float x = 0.0f;
    float z = 0.0f;
    float Length() const { return std::sqrt(x * x + z * z); }
    Flat Unit() const {
        const float length = Length();
        return length > kTiny ? Flat{x / length, z / length} : Flat{};
    }
};

Flat FlatOf(engine::Vector3 v) { return {v.x, v.z}; }

}  // namespace

engine::Vector2 StickFor(engine::Vector3 wanted, engine::Vector3 cameraRight, engine::Vector3 cameraFlatForward,
                         float strength) {
    const Flat direction = FlatOf(wanted).Unit();
    if (direction.Length() < kTiny) return engine::Vector2::Zero();
    Flat right = FlatOf(cameraRight).Unit();
    Flat forward = FlatOf(cameraFlatForward).Unit();
    // The walk heads by the camera's yaw, so only the flattened unit axes matter; a camera seen
    // from straight above (or rolled on its side) still gives one of them.
    if (forward.Length() < kTiny) forward = {-right.z, right.x};
    if (right.Length() < kTiny) right = {forward.z, -forward.x};
    if (forward.Length() < kTiny) {
        right = {1.0f, 0.0f};
        forward = {0.0f, 1.0f};
    }
    // direction = right * sx + forward * sy, solved for (sx, sy).
    const float det = right.x * forward.z - right.z * forward.x;
    engine::Vector2 stick;
    if (std::fabs(det) < kTiny) {
        stick = {direction.x * right.x + direction.z * right.z, direction.x * forward.x + direction.z * forward.z};
    } else {
        stick = {(direction.x * forward.z - direction.z * forward.x) / det,
                 (right.x * direction.z - right.z * direction.x) / det};
    }
    const float length = stick.Magnitude();
    if (length < kTiny) return engine::Vector2::Zero();
    return stick * (std::clamp(strength, 0.0f, 1.0f) / length);
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace apps::pilot
