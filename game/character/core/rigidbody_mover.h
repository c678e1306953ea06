#pragma once
// The character's body on a physics rigid body with a capsule collider, the other mover: walks
// set the body's velocity and the physics step moves it. On each physics step it tests the ground
// and holds a grounded body down (a fall onto the ground ends at -2 m/s, no bounce). Creating it
// writes its gravity into the physics world, for every body of the scene.
//
// Differences from Mover that abilities may notice: inside the ±0.1 window the walk takes the
// target speed itself; the "Speed" blend eases toward the target speed; walks are always camera
// relative; there is no walk timeout; a teleport lands one physics step along the velocity.
// A frame of zero game time (paused) changes nothing.

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/character/core/capsule_interface.h"
#include "game/character/core/main_camera.h"
#include "game/character/core/mover_interface.h"

namespace Vellotrix::Components {

class RigidbodyMover final : public engine::Component, public IMover, public ICapsule {
public:
    static constexpr float kGroundHoldVelocity = -2.0f;

    explicit RigidbodyMover(engine::GameObject& owner);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnAnimatorMove() override;

    // --- IMover ---
    void Move(engine::Vector2 moveInput, float targetSpeed, bool rotateCharacter) override;
    void Move(engine::Vector2 moveInput, float targetSpeed, engine::Quaternion cameraRotation,
              bool rotateCharacter) override;
    void Move(engine::Vector3 velocity) override;
    void StopMovement() override;
    void SetVelocity(engine::Vector3 velocity) override;
    engine::Vector3 GetVelocity() const override;
    float GetGravity() const override { return Gravity; }
    void EnableGravity() override;
    void DisableGravity() override;
    void SetPosition(engine::Vector3 newPosition) override;
    engine::Quaternion GetRotationFromDirection(engine::Vector3 direction) const override;
    bool IsGrounded() const override { return Grounded; }
    engine::Handle<engine::Collider> GetGroundCollider() override;
    void ApplyRootMotion(engine::Vector3 multiplier, bool applyRotation) override;
    void StopRootMotion() override;
    engine::Vector3 GetRelativeInput(engine::Vector2 input) const override;

    // --- ICapsule ---
    void SetCapsuleSize(float newHeight, float newRadius) override;
    void ResetCapsuleSize() override;
    float GetCapsuleHeight() const override;
    float GetCapsuleRadius() const override;
    void EnableCollision() override;
    void DisableCollision() override;

    // --- tuning (template data) ---
    float RotationSmoothTime = 0.12f;
    float SpeedChangeRate = 10.0f;
    float GroundedCheckDistance = 0.14f;
    float GroundedRadius = 0.28f;
    std::uint32_t GroundLayers = 1u;
    // Written into the physics world when the mover is created.
    float Gravity = -15.0f;

    bool Grounded = true;
    float speed() const { return speed_; }
    float animationBlend() const { return animationBlend_; }
    bool usesRootMotion() const { return useRootMotion_; }

private:
    void TestGround();
    void SetAnimatorFloat(const char* name, float value);

    engine::Handle<engine::Rigidbody> rigidbody_;
    engine::Handle<engine::CapsuleCollider> capsule_;
    engine::Handle<engine::Animator> animator_;
    mutable MainCamera mainCamera_;

    float speed_ = 0.0f;
    float animationBlend_ = 0.0f;
    float targetRotation_ = 0.0f;
    float rotationVelocity_ = 0.0f;
    float initialCapsuleHeight_ = 2.0f;
    float initialCapsuleRadius_ = 0.28f;
    bool useRootMotion_ = false;
    engine::Vector3 rootMotionMultiplier_ = engine::Vector3::One();
    bool useRotationRootMotion_ = false;
};

}  // namespace Vellotrix::Components
