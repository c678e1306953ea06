#pragma once
// A capsule character controller, moved only by Move. The capsule stands upright whatever the
// object's rotation; its centre is in local space. It collides and slides, keeps a gap of
// skinWidth to what it touches, climbs steps up to stepOffset, treats slopes steeper than
// slopeLimit as walls, passes through triggers (which still see it), and honours the layer
// matrix and ignored collider pairs. Colliders on its own object and below it never block it.
// Setting the transform teleports it, enabled or not.

#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_flags.h"

namespace engine {

class CharacterController final : public Collider {
public:
    explicit CharacterController(GameObject& owner);

    ColliderKind kind() const override { return ColliderKind::Controller; }

    // Total height, end to end; below twice the radius the capsule is a sphere.
    float height() const { return height_; }
    void SetHeight(float height);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float skinWidth);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float stepOffset);
    // Degrees from horizontal, 0 to 180.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);

    // Moves by `displacement` as far as the world allows. While disabled nothing moves: a warning
    // is logged and the result is None.
    CollisionFlags Move(Vector3 displacement);

    // From the last move.
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The distance actually moved by the last move over the frame time; 0 when that time is 0.
    Vector3 velocity() const { return velocity_; }

private:
    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vector3 center_;
    float skinWidth_ = 0.08f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace engine
