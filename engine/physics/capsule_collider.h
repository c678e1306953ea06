#pragma once
// A capsule collider: centre, radius, total height (end to end) and the local axis it lies along
// (0 = x, 1 = y, 2 = z). A height below twice the radius makes it a sphere.

#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(GameObject& owner, Vector3 center = Vector3::Zero(), float radius = 0.5f,
                             float height = 2.0f, int direction = 1);

    ColliderKind kind() const override { return ColliderKind::Capsule; }

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Anything but 0, 1 or 2 is refused with an error line.
    void SetDirection(int direction);

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
