#pragma once
// A box collider: centre and size in its object's local space, scaled with the object.

#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(GameObject& owner, Vector3 center = Vector3::Zero(), Vector3 size = Vector3::One());

    ColliderKind kind() const override { return ColliderKind::Box; }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    // Negative sizes are taken as their absolute value, with a warning.
    void SetSize(Vector3 size);

private:
    Vector3 center_;
    Vector3 size_;
};

}  // namespace engine
