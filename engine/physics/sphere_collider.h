#pragma once
// A sphere collider: centre in local space; the radius grows with the largest axis of the scale.

#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(GameObject& owner, Vector3 center = Vector3::Zero(), float radius = 0.5f);

    ColliderKind kind() const override { return ColliderKind::Sphere; }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    // A negative or non-finite radius is refused with an error line.
    void SetRadius(float radius);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
