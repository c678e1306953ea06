/*
 * Checks and stores a box's local centre and size, and reports each accepted change through
 * ShapeChanged; the constructor uses the same setters, so its arguments meet the same checks.
 */
#include "engine/physics/box_collider.h"

#include <cmath>
#include <string>

#include "engine/kernel/log.h"
#include "engine/physics/internal/checks.h"

namespace engine {

BoxCollider::BoxCollider(GameObject& owner, Vector3 center, Vector3 size) : Collider(owner) {
    SetCenter(center);
    SetSize(size);
}

void BoxCollider::SetCenter(Vector3 center) {
    if (!physics_detail::IsFinite(center)) {
        log::Error("BoxCollider of '" + name() + "': the centre is not finite; keeping the old one");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    if (!physics_detail::IsFinite(size)) {
        log::Error("BoxCollider of '" + name() + "': the size is not finite; keeping the old one");
        return;
    }
    // Zero is accepted, so a box may be flat.
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        log::Warning("BoxCollider of '" + name() + "': a negative size is taken as its absolute value");
        // Each axis is handled alone: (-1, 2, -3) is stored as (1, 2, 3).
        size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    }
    size_ = size;
    ShapeChanged();
}

}  // namespace engine
