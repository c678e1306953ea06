/*
 * Turns walk input, plain velocities and animation root motion into velocities of one rigid body.
 * FixedUpdate refreshes Grounded, which the ground queries then reuse until the next physics step.
 * Either the walk or OnAnimatorMove drives the body, chosen by useRootMotion_: while it is set,
 * the walk still updates heading and animator values but leaves the velocity alone. While the body
 * uses gravity, walks and root motion keep its vertical speed. Most calls do nothing when the
 * component they need is absent.
 */
#include "game/character/core/rigidbody_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "game/character/core/walk_easing.h"

namespace Vellotrix::Components {

using engine::Vector2;
using engine::Vector3;

RigidbodyMover::RigidbodyMover(engine::GameObject& owner) : Component(owner) {}

void RigidbodyMover::Awake() {
    rigidbody_ = engine::MakeHandle(gameObject().GetComponent<engine::Rigidbody>());
    capsule_ = engine::MakeHandle(gameObject().GetComponent<engine::CapsuleCollider>());
    if (!rigidbody_) engine::log::Error("RigidbodyMover on '" + gameObject().name() + "': no Rigidbody, the body cannot move");
    if (const engine::CapsuleCollider* const capsule = capsule_.get()) {
        // Remembered for ResetCapsuleSize; without a collider the field defaults stay and the size
        // getters return them.
        initialCapsuleHeight_ = capsule->height();
        initialCapsuleRadius_ = capsule->radius();
    } else {
        engine::log::Error("RigidbodyMover on '" + gameObject().name() + "': no CapsuleCollider");
    }
    // Gravity is read once here, so its tuning must be in place before Awake.
    engine::PhysicsWorld::Of(engine()).SetGravity({0.0f, Gravity, 0.0f});
    mainCamera_.Find(engine());
}

// Until Start has run there is no animator handle, and SetAnimatorFloat silently does nothing.
void RigidbodyMover::Start() { animator_ = engine::MakeHandle(gameObject().GetComponent<engine::Animator>()); }

void RigidbodyMover::SetAnimatorFloat(const char* name, float value) {
    if (engine::Animator* const animator = animator_.get()) animator->SetFloat(name, value);
}

// The test comes first so that the hold below acts on this step's ground. A grounded fall of -9
// becomes -2, while -0.5 stays. Rising bodies are left alone, or a jump would be cut off at its
// start.
void RigidbodyMover::FixedUpdate() {
    TestGround();
    engine::Rigidbody* const body = rigidbody_.get();
    if (body == nullptr || !body->useGravity() || !Grounded) return;
    Vector3 velocity = body->velocity();
    if (velocity.y >= 0.0f) return;
    velocity.y = engine::math::Clamp(velocity.y, kGroundHoldVelocity, 0.0f);
    body->SetVelocity(velocity);
}

// With the defaults the sphere's centre goes from 0.56 above the position down by 0.42 to 0.14, so
// its lowest point ends 0.14 below the position, exactly GroundedCheckDistance. Starting higher
// keeps the sphere clear of the ground the character stands on.
void RigidbodyMover::TestGround() {
    const Vector3 origin = transform().position() + Vector3{0.0f, 2.0f * GroundedRadius, 0.0f};
    Grounded = engine::PhysicsWorld::Of(engine())
                   .SphereCast(origin, GroundedRadius, Vector3::Down(), GroundedCheckDistance + GroundedRadius,
                               GroundLayers, engine::QueryTriggerInteraction::Ignore)
                   .has_value();
}

// --- the walk ---

void RigidbodyMover::Move(Vector2 moveInput, float targetSpeed, bool rotateCharacter) {
    Move(moveInput, targetSpeed, mainCamera_.Rotation(engine()), rotateCharacter);
}

void RigidbodyMover::Move(Vector2 moveInput, float targetSpeed, engine::Quaternion cameraRotation,
                          bool rotateCharacter) {
    namespace walk = WalkEasing;
    engine::Rigidbody* const body = rigidbody_.get();
    const float dt = engine().time().deltaTime();
    // A walk over no time (paused) changes nothing: speed, heading and velocity stay.
    if (dt <= 0.0f) return;
    const bool hasInput = walk::HasInput(moveInput);
    // Without input the walk eases down to a stop instead of halting at once.
    if (!hasInput) targetSpeed = 0.0f;
    const float strength = walk::InputStrength(moveInput);
    const Vector3 velocity = body == nullptr ? Vector3::Zero() : body->velocity();
    // Measured on the body, not taken from speed_, so after hitting a wall the walk speeds up
    // again from its real speed. Falling speed does not count.
    const float currentSpeed = Vector2{velocity.x, velocity.z}.Magnitude();
    const float t = walk::EaseFactor(dt, SpeedChangeRate);
    speed_ = walk::NextSpeed(currentSpeed, targetSpeed, targetSpeed * strength, t, targetSpeed);
    // With a target of 5 and t at 0.2, the blend goes from 0 to 1, then to 1.8.
    animationBlend_ += (targetSpeed - animationBlend_) * t;

    // Without input targetRotation_ keeps its last value, so the body slows down along the heading
    // it had.
    if (hasInput) {
        targetRotation_ = walk::HeadingOf(moveInput, cameraRotation.EulerAngles().y);
        // Computed even when the turn is not applied, which keeps rotationVelocity_ up to date.
        const float yaw = engine::math::SmoothDampAngle(transform().eulerAngles().y, targetRotation_, rotationVelocity_,
                                                        RotationSmoothTime, dt);
        if (rotateCharacter && !useRotationRootMotion_)
            transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    SetAnimatorFloat("Speed", animationBlend_);
    SetAnimatorFloat("Motion Speed", strength);

    if (useRootMotion_ || body == nullptr) return;
    // Uses the target heading, not the smoothed yaw: the body moves the new way at once while the
    // model is still turning.
    const Vector3 direction = walk::DirectionOf(targetRotation_);
    body->SetVelocity({direction.x * speed_, velocity.y, direction.z * speed_});
}

// Under gravity the caller's y is ignored: (3, 5, 0) on a body falling at -4 becomes (3, -4, 0).
// An upward launch has to use SetVelocity.
void RigidbodyMover::Move(Vector3 velocity) {
    engine::Rigidbody* const body = rigidbody_.get();
    if (body == nullptr) return;
    if (body->useGravity()) velocity.y = body->velocity().y;
    body->SetVelocity(velocity);
}

// Clears the vertical speed too, so a fall starts again from zero.
void RigidbodyMover::StopMovement() {
    if (engine::Rigidbody* const body = rigidbody_.get()) body->SetVelocity(Vector3::Zero());
    speed_ = 0.0f;
    SetAnimatorFloat("Speed", 0.0f);
    SetAnimatorFloat("Motion Speed", 0.0f);
}

void RigidbodyMover::SetVelocity(Vector3 velocity) {
    if (engine::Rigidbody* const body = rigidbody_.get()) body->SetVelocity(velocity);
}

Vector3 RigidbodyMover::GetVelocity() const {
    const engine::Rigidbody* const body = rigidbody_.get();
    return body == nullptr ? Vector3::Zero() : body->velocity();
}

void RigidbodyMover::EnableGravity() {
    if (engine::Rigidbody* const body = rigidbody_.get()) body->SetUseGravity(true);
}

void RigidbodyMover::DisableGravity() {
    if (engine::Rigidbody* const body = rigidbody_.get()) body->SetUseGravity(false);
}

// At 5 m/s and a physics step of 0.02 s the body lands 0.1 m ahead of the given point.
void RigidbodyMover::SetPosition(Vector3 newPosition) {
    // Where the body would be after the next physics step, so the teleport does not lag.
    transform().SetPosition(newPosition + GetVelocity() * engine().time().fixedDeltaTime());
}

// Yaw is measured from +z toward +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90 degrees. The y part
// is ignored, and a zero direction gives 0.
engine::Quaternion RigidbodyMover::GetRotationFromDirection(Vector3 direction) const {
    return engine::Quaternion::Euler(0.0f, std::atan2(direction.x, direction.z) * engine::math::kRad2Deg, 0.0f);
}

engine::Handle<engine::Collider> RigidbodyMover::GetGroundCollider() {
    if (!Grounded) return {};
    const Vector3 centre = transform().position() - Vector3{0.0f, GroundedCheckDistance, 0.0f};
    // The radius follows the current capsule, so a shrunken capsule searches a smaller area. With
    // several overlaps the first one listed is returned, which need not be the nearest; with none
    // the handle is empty.
    const auto found = engine::PhysicsWorld::Of(engine()).OverlapSphere(centre, GetCapsuleRadius(), GroundLayers,
                                                                        engine::QueryTriggerInteraction::Ignore);
    return found.empty() ? engine::Handle<engine::Collider>() : engine::MakeHandle(found.front());
}

// Only stores the settings; they work from the next OnAnimatorMove until StopRootMotion, and a
// second call replaces the first.
void RigidbodyMover::ApplyRootMotion(Vector3 multiplier, bool applyRotation) {
    rootMotionMultiplier_ = multiplier;
    useRotationRootMotion_ = applyRotation;
    useRootMotion_ = true;
}

void RigidbodyMover::StopRootMotion() {
    useRootMotion_ = false;
    useRotationRootMotion_ = false;
}

void RigidbodyMover::OnAnimatorMove() {
    if (!useRootMotion_) return;
    engine::Animator* const animator = animator_.get();
    engine::Rigidbody* const body = rigidbody_.get();
    if (animator == nullptr || body == nullptr) return;
    const float dt = engine().time().deltaTime();
    // The animator does not step over zero time, but a velocity is never made of a zero frame.
    if (dt <= 0.0f) return;
    const Vector3 delta = animator->deltaPosition();
    // With gravity off the animation supplies the height change: 0.05 m in a 0.02 s frame gives
    // 2.5 m/s before the multiplier.
    const float vertical = body->useGravity() ? body->velocity().y : delta.y / dt * rootMotionMultiplier_.y;
    body->SetVelocity({delta.x / dt * rootMotionMultiplier_.x, vertical, delta.z / dt * rootMotionMultiplier_.z});
    transform().SetRotation(transform().rotation() * animator->deltaRotation());
}

// The sum is not normalised, so a half-pushed stick gives half the vector of a full push.
Vector3 RigidbodyMover::GetRelativeInput(Vector2 input) const {
    return mainCamera_.Right(engine()) * input.x + mainCamera_.FlatForward(engine()) * input.y;
}

// --- ICapsule ---

void RigidbodyMover::SetCapsuleSize(float newHeight, float newRadius) {
    engine::CapsuleCollider* const capsule = capsule_.get();
    if (capsule == nullptr) return;
    // Written as negated comparisons so that NaN is refused as well.
    if (!(newHeight > 0.0f) || !(newRadius > 0.0f)) {
        engine::log::Warning("RigidbodyMover on '" + gameObject().name() + "': capsule size must be positive, kept as it is");
        return;
    }
    capsule->SetHeight(newHeight);
    // Half the height keeps the capsule's bottom at the local origin: a height of 1 spans 0 to 1,
    // so the feet stay put when crouching.
    capsule->SetCenter({0.0f, newHeight / 2.0f, 0.0f});
    // A capsule cannot be wider than it is tall: at height 0.5 a radius of 0.28 is cut to 0.25.
    capsule->SetRadius(std::min(newHeight / 2.0f, newRadius));
}

void RigidbodyMover::ResetCapsuleSize() { SetCapsuleSize(initialCapsuleHeight_, initialCapsuleRadius_); }

float RigidbodyMover::GetCapsuleHeight() const {
    const engine::CapsuleCollider* const capsule = capsule_.get();
    return capsule == nullptr ? initialCapsuleHeight_ : capsule->height();
}

// Can be less than the radius last asked for, because SetCapsuleSize caps it.
float RigidbodyMover::GetCapsuleRadius() const {
    const engine::CapsuleCollider* const capsule = capsule_.get();
    return capsule == nullptr ? initialCapsuleRadius_ : capsule->radius();
}

void RigidbodyMover::EnableCollision() {
    if (engine::CapsuleCollider* const capsule = capsule_.get()) capsule->SetEnabled(true);
}

// TestGround casts its own sphere, so Grounded goes on being updated while the collider is off.
void RigidbodyMover::DisableCollision() {
    if (engine::CapsuleCollider* const capsule = capsule_.get()) capsule->SetEnabled(false);
}

}  // namespace Vellotrix::Components
