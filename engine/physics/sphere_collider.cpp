/*
 * Checks a sphere's centre and radius before storing them, and calls ShapeChanged after each
 * accepted change.
 */
#include "engine/physics/sphere_collider.h"

#include <string>

#include "engine/kernel/log.h"
#include "engine/physics/internal/checks.h"

namespace engine {

// Goes through the setters, so a bad argument is logged and the default stays: radius -1 leaves
// 0.5.
SphereCollider::SphereCollider(GameObject& owner, Vector3 center, float radius) : Collider(owner) {
    SetCenter(center);
    SetRadius(radius);
}

void SphereCollider::SetCenter(Vector3 center) {
    if (!physics_detail::IsFinite(center)) {
        log::Error("SphereCollider of '" + name() + "': the centre is not finite; keeping the old one");
        return;
    }
    center_ = center;
    ShapeChanged();
}

// Zero is accepted; only negative and non-finite values are refused.
void SphereCollider::SetRadius(float radius) {
    if (!physics_detail::IsFinite(radius) || radius < 0.0f) {
        log::Error("SphereCollider of '" + name() + "': radius " + std::to_string(radius) + " is not a size; keeping " +
                   std::to_string(radius_));
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

}  // namespace engine
