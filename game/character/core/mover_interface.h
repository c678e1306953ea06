#pragma once
// How abilities move a character's body. The mover is the one component that changes the body;
// it walks relative to the camera, takes raw velocities, switches gravity, follows the
// animation's own motion on request, and teleports. Two implementations: Mover on the capsule
// character controller, RigidbodyMover on a rigid body.

#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {
class Collider;
}

namespace Vellotrix::Components {

class IMover {
public:
    virtual ~IMover() = default;

    // A walk: `moveInput` (x right, y forward) turned by the main camera's yaw, eased toward
    // `targetSpeed` times the input's strength; turns the body toward it when asked.
    virtual void Move(engine::Vector2 moveInput, float targetSpeed, bool rotateCharacter) = 0;
    // The same walk relative to `cameraRotation`.
    virtual void Move(engine::Vector2 moveInput, float targetSpeed, engine::Quaternion cameraRotation,
                      bool rotateCharacter) = 0;
    // A raw velocity; while gravity is on the vertical part is ignored and the current one kept.
    virtual void Move(engine::Vector3 velocity) = 0;
    // Speed and velocity 0, the animator's "Speed" and "Motion Speed" 0.
    virtual void StopMovement() = 0;
    virtual void SetVelocity(engine::Vector3 velocity) = 0;
    virtual engine::Vector3 GetVelocity() const = 0;
    virtual float GetGravity() const = 0;
    virtual void EnableGravity() = 0;
    virtual void DisableGravity() = 0;
    // A teleport that nothing sweeps.
    virtual void SetPosition(engine::Vector3 newPosition) = 0;
    // The turn about the vertical axis that faces `direction` (0 faces +z, 90 faces +x).
    virtual engine::Quaternion GetRotationFromDirection(engine::Vector3 direction) const = 0;
    virtual bool IsGrounded() const = 0;
    // What the character stands on; empty when it is not grounded.
    virtual engine::Handle<engine::Collider> GetGroundCollider() = 0;
    // The animation's own motion moves the body, scaled per axis by `multiplier`.
    virtual void ApplyRootMotion(engine::Vector3 multiplier, bool applyRotation) = 0;
    virtual void StopRootMotion() = 0;
    // `input` in world space: camera right times x plus the flattened camera forward times y.
    virtual engine::Vector3 GetRelativeInput(engine::Vector2 input) const = 0;
};

}  // namespace Vellotrix::Components
