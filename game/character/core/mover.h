#pragma once
// The character's body on the capsule character controller: the one component that moves it.
// Abilities ask it, through IMover and ICapsule, for walks, raw velocities, gravity, the
// animation's own motion, teleports and other capsule sizes.
//
// Each frame (Update; it comes after the scheduler in component order, so this frame's requests
// move the body this frame):
//  1. gravity: grounded and not rising fast, the vertical velocity is held at -5; then gravity is
//     added while the vertical velocity is below +53 (so a fall is never limited);
//  2. the ground test (a sphere of the capsule's radius just above the feet), and the slide off
//     slopes too steep to stand on;
//  3. a walk that nobody renewed for 0.5 s is forgotten (speed and "Speed" 0; the velocity stays);
//  4. the capsule moves by the velocity, unless the animation drives the body.
// While the animation drives the body, OnAnimatorMove moves it by the animator's motion.
// A frame of zero game time (paused) changes nothing, and neither does a walk asked for in one:
// values and velocities stay as they are.

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/physics/character_controller.h"
#include "game/character/core/capsule_interface.h"
#include "game/character/core/main_camera.h"
#include "game/character/core/mover_interface.h"

namespace Vellotrix::Components {

class Mover final : public engine::Component, public IMover, public ICapsule {
public:
    static constexpr float kWalkTimeout = 0.5f;
    static constexpr float kGroundedHoldVelocity = -5.0f;
    static constexpr float kTerminalVelocity = 53.0f;

    explicit Mover(engine::GameObject& owner);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAnimatorMove() override;

    // --- IMover ---
    void Move(engine::Vector2 moveInput, float targetSpeed, bool rotateCharacter) override;
    void Move(engine::Vector2 moveInput, float targetSpeed, engine::Quaternion cameraRotation,
              bool rotateCharacter) override;
    void Move(engine::Vector3 velocity) override;
    void StopMovement() override;
    void SetVelocity(engine::Vector3 velocity) override { velocity_ = velocity; }
    engine::Vector3 GetVelocity() const override { return velocity_; }
    float GetGravity() const override { return Gravity; }
    void EnableGravity() override { UseGravity = true; }
    void DisableGravity() override { UseGravity = false; }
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
    bool useCameraOrientation = true;
    // The ground sphere's centre lies -GroundedOffset above the feet.
    float GroundedOffset = -0.14f;
    // Kept for the template; the ground test uses the capsule's radius.
    float GroundedRadius = 0.28f;
    std::uint32_t GroundLayers = 1u;
    float Gravity = -15.0f;

    // --- state ---
    bool Grounded = true;
    bool UseGravity = true;
    float speed() const { return speed_; }
    float animationBlend() const { return animationBlend_; }
    float targetRotation() const { return targetRotation_; }
    bool usesRootMotion() const { return useRootMotion_; }
    bool usesRotationRootMotion() const { return useRotationRootMotion_; }
    engine::Vector3 rootMotionMultiplier() const { return rootMotionMultiplier_; }
    float initialCapsuleHeight() const { return initialCapsuleHeight_; }
    float initialCapsuleRadius() const { return initialCapsuleRadius_; }
    engine::CharacterController* controller() const { return controller_.get(); }

private:
    void ApplyGravity(float dt);
    void TestGround();
    void SlideOffSteepSlope();
    void ForgetStaleWalk(float dt);
    void SetAnimatorFloat(const char* name, float value);
    engine::Vector3 feet() const;

    engine::Handle<engine::CharacterController> controller_;
    engine::Handle<engine::Animator> animator_;
    mutable MainCamera mainCamera_;

    engine::Vector3 velocity_{};
    float speed_ = 0.0f;
    float animationBlend_ = 0.0f;
    float targetRotation_ = 0.0f;
    float rotationVelocity_ = 0.0f;
    float timeoutToResetVars_ = 0.0f;
    float initialCapsuleHeight_ = 2.0f;
    float initialCapsuleRadius_ = 0.28f;
    bool useRootMotion_ = false;
    engine::Vector3 rootMotionMultiplier_ = engine::Vector3::One();
    bool useRotationRootMotion_ = true;
};

}  // namespace Vellotrix::Components
