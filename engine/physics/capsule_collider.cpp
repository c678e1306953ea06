/*
 * Checks and stores a capsule's centre, radius, height and axis, refusing a bad value with an
 * error and reporting an accepted one through ShapeChanged.
 */
#include "engine/physics/capsule_collider.h"

#include <string>

#include "engine/kernel/log.h"
#include "engine/physics/internal/checks.h"

namespace engine {

CapsuleCollider::CapsuleCollider(GameObject& owner, Vector3 center, float radius, float height, int direction)
    : Collider(owner) {
    // A refused radius, height or direction leaves the member's initial value in place: 0.5, 2 and
    // 1.
    SetCenter(center);
    SetRadius(radius);
    SetHeight(height);
    SetDirection(direction);
}

void CapsuleCollider::SetCenter(Vector3 center) {
    if (!physics_detail::IsFinite(center)) {
        log::Error("CapsuleCollider of '" + name() + "': the centre is not finite; keeping the old one");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    // NaN compares false with everything, so `radius < 0.0f` alone would let it through. Zero is
    // accepted.
    if (!physics_detail::IsFinite(radius) || radius < 0.0f) {
        log::Error("CapsuleCollider of '" + name() + "': radius " + std::to_string(radius) +
                   " is not a size; keeping " + std::to_string(radius_));
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Height is not compared with the radius, so the two can be set in either order.
    if (!physics_detail::IsFinite(height) || height < 0.0f) {
        log::Error("CapsuleCollider of '" + name() + "': height " + std::to_string(height) +
                   " is not a size; keeping " + std::to_string(height_));
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        log::Error("CapsuleCollider of '" + name() + "': direction " + std::to_string(direction) +
                   " is not 0, 1 or 2; keeping " + std::to_string(direction_));
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

}  // namespace engine
