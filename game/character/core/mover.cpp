/*
 * Turns walk input, set velocities and root motion into moves of one character controller. The
 * Move calls store speed, heading and velocity_, and Update then applies gravity, tests the ground
 * and moves the controller by velocity_ over the frame. While root motion is on, Update leaves
 * that last step to OnAnimatorMove. The capsule methods resize the same controller and fall back
 * on the size recorded in Awake.
 */
#include "game/character/core/mover.h"

#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "game/character/core/walk_easing.h"

namespace Vellotrix::Components {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kSlopeCastHeight = 1.0f;
constexpr float kWalkableNormalY = 0.7f;
constexpr float kSteepNormalY = 0.5f;
constexpr float kSlideSkinWidths = 3.0f;
constexpr float kRisingVelocity = 2.0f;

}  // namespace

Mover::Mover(engine::GameObject& owner) : Component(owner) {}

void Mover::Awake() {
    controller_ = engine::MakeHandle(gameObject().GetComponent<engine::CharacterController>());
    // These sizes are what ResetCapsuleSize restores, so they have to be read before an ability
    // changes the capsule.
    if (const engine::CharacterController* const controller = controller_.get()) {
        initialCapsuleHeight_ = controller->height();
        initialCapsuleRadius_ = controller->radius();
    } else {
        engine::log::Error("Mover on '" + gameObject().name() + "': no CharacterController, the body cannot move");
    }
    mainCamera_.Find(engine());
}

void Mover::Start() { animator_ = engine::MakeHandle(gameObject().GetComponent<engine::Animator>()); }

Vector3 Mover::feet() const { return transform().position(); }

void Mover::SetAnimatorFloat(const char* name, float value) {
    if (engine::Animator* const animator = animator_.get()) animator->SetFloat(name, value);
}

// --- the walk ---

void Mover::Move(Vector2 moveInput, float targetSpeed, bool rotateCharacter) {
    // Resolves the camera at each call, so the walk follows a camera that turns or is replaced.
    Move(moveInput, targetSpeed, mainCamera_.Rotation(engine()), rotateCharacter);
}

void Mover::Move(Vector2 moveInput, float targetSpeed, engine::Quaternion cameraRotation, bool rotateCharacter) {
    namespace walk = WalkEasing;
    const float dt = engine().time().deltaTime();
    // A walk over no time (paused) changes nothing: speed, heading and velocity stay.
    if (dt <= 0.0f) return;
    const bool hasInput = walk::HasInput(moveInput);
    // Without input the target drops to zero but the rest still runs, so the walk eases out
    // instead of stopping dead.
    if (!hasInput) targetSpeed = 0.0f;
    const float strength = walk::InputStrength(moveInput);
    const float wanted = targetSpeed * strength;

    const engine::CharacterController* const controller = controller_.get();
    // The speed starts from what the controller really did, so a character held up by a wall does
    // not keep its full speed. Only the horizontal part counts, or a fall would pass for running.
    const Vector3 actual = controller == nullptr ? Vector3::Zero() : controller->velocity();
    const float currentSpeed = Vector2{actual.x, actual.z}.Magnitude();
    const float t = walk::EaseFactor(dt, SpeedChangeRate);
    speed_ = walk::NextSpeed(currentSpeed, targetSpeed, wanted, t, wanted);
    // Covers the fraction t of the remaining gap: from 0 towards 5 with t = 0.2 the blend becomes
    // 1, then 1.8.
    animationBlend_ += (wanted - animationBlend_) * t;

    // With no input targetRotation_ keeps the last heading, so the character coasts to a halt in
    // the direction it was going.
    if (hasInput) {
        targetRotation_ = walk::HeadingOf(moveInput, useCameraOrientation ? cameraRotation.EulerAngles().y : 0.0f);
        // rotationVelocity_ carries the smoothing from one call to the next, so it has to be a
        // member and not a local.
        const float yaw = engine::math::SmoothDampAngle(transform().eulerAngles().y, targetRotation_, rotationVelocity_,
                                                        RotationSmoothTime, dt);
        if (rotateCharacter) transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    SetAnimatorFloat("Speed", animationBlend_);
    SetAnimatorFloat("Motion Speed", strength);

    // Built from the target heading and not from the smoothed yaw: the body travels the new way at
    // once while it is still turning to face it.
    const Vector3 direction = walk::DirectionOf(targetRotation_);
    // Restarts the countdown in ForgetStaleWalk; the walk has to be called again before it runs
    // out to count as going on.
    timeoutToResetVars_ = kWalkTimeout;
    // Only x and z are written, so a fall or a jump goes on under the walk.
    velocity_.x = direction.x * speed_;
    velocity_.z = direction.z * speed_;
}

void Mover::Move(Vector3 velocity) {
    // Under gravity the caller's y is ignored, so a horizontal push cannot cancel a fall.
    if (UseGravity) velocity.y = velocity_.y;
    velocity_ = velocity;
}

void Mover::StopMovement() {
    speed_ = 0.0f;
    // Clears the vertical part as well, so a fall starts again from zero.
    velocity_ = Vector3::Zero();
    SetAnimatorFloat("Speed", 0.0f);
    SetAnimatorFloat("Motion Speed", 0.0f);
}

// --- the frame ---

void Mover::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;  // paused: nothing integrates, nothing moves
    // Gravity comes first so that the move below uses this frame's vertical speed, and the ground
    // test runs before the move, so Grounded describes the position the frame began with.
    ApplyGravity(dt);
    TestGround();
    ForgetStaleWalk(dt);
    engine::CharacterController* const controller = controller_.get();
    // A disabled controller is not moved, though gravity and the ground test have still run.
    if (!useRootMotion_ && controller != nullptr && controller->enabled()) controller->Move(velocity_ * dt);
}

void Mover::ApplyGravity(float dt) {
    const engine::CharacterController* const controller = controller_.get();
    // On the ground the vertical speed is reset each frame, so gravity does not pile up while
    // standing. Speeds of 2 or more are spared, or a jump would be cancelled while the controller
    // still reports ground.
    if (controller != nullptr && controller->isGrounded() && velocity_.y < kRisingVelocity)
        velocity_.y = kGroundedHoldVelocity;
    if (UseGravity && velocity_.y < kTerminalVelocity) velocity_.y += Gravity * dt;
}

void Mover::TestGround() {
    const engine::CharacterController* const controller = controller_.get();
    // Follows the controller's current radius, so the test narrows along with a shrunken capsule.
    const float radius = controller == nullptr ? GroundedRadius : controller->radius();
    const Vector3 centre = feet() + Vector3{0.0f, -GroundedOffset, 0.0f};
    Grounded = engine::PhysicsWorld::Of(engine()).CheckSphere(centre, radius, GroundLayers,
                                                               engine::QueryTriggerInteraction::Ignore);
    // The controller can touch a slope that the sphere test misses, so either of them is enough to
    // check for a slide.
    if (Grounded || (controller != nullptr && controller->isGrounded())) SlideOffSteepSlope();
}

void Mover::SlideOffSteepSlope() {
    engine::CharacterController* const controller = controller_.get();
    if (controller == nullptr || !controller->enabled()) return;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine());
    const Vector3 origin = feet() + Vector3{0.0f, kSlopeCastHeight, 0.0f};
    const float radius = controller->radius();
    // Starting 1 above the feet, the cast ends with the sphere's centre GroundedOffset above them.
    const float distance = kSlopeCastHeight - GroundedOffset;
    constexpr auto kIgnoreTriggers = engine::QueryTriggerInteraction::Ignore;

    // One walkable surface anywhere under the sphere rules out the slide, so a character at the
    // foot of a steep face stays put. Hits at distance 0 already overlapped the sphere at its
    // start and do not count as walkable.
    for (const engine::RaycastHit& hit :
         physics.SphereCastAll(origin, radius, Vector3::Down(), distance, engine::kAllLayers, kIgnoreTriggers))
        if (hit.distance != 0.0f && Vector3::Dot(hit.normal, Vector3::Up()) > kWalkableNormalY) return;

    const auto first = physics.SphereCast(origin, radius, Vector3::Down(), distance, engine::kAllLayers, kIgnoreTriggers);
    if (!first || Vector3::Dot(first->normal, Vector3::Up()) >= kSteepNormalY) return;

    // Abilities that ask for ground see a steep slope as air, even though the sphere test had
    // found something.
    Grounded = false;
    // Heads away from the face and down. A normal of about (0.9, 0.44, 0) gives (0.9, -1, 0),
    // normalised to about (0.67, -0.74, 0).
    const Vector3 outAndDown = Vector3{first->normal.x, -1.0f, first->normal.z}.Normalized();
    controller->Move(outAndDown * (kSlideSkinWidths * controller->skinWidth()));
}

void Mover::ForgetStaleWalk(float dt) {
    // The blend is dropped once no walk has been asked for in a while, so a later walk eases up
    // from zero and not from an old value.
    if (timeoutToResetVars_ <= 0.0f) {
        speed_ = 0.0f;
        animationBlend_ = 0.0f;
        SetAnimatorFloat("Speed", 0.0f);
    } else {
        timeoutToResetVars_ -= dt;
    }
}

void Mover::OnAnimatorMove() {
    if (!useRootMotion_) return;
    engine::Animator* const animator = animator_.get();
    if (animator == nullptr) return;
    const float dt = engine().time().deltaTime();
    const Vector3 delta = animator->deltaPosition();
    Vector3 motion{delta.x * rootMotionMultiplier_.x, 0.0f, delta.z * rootMotionMultiplier_.z};
    // The motion is a distance and not a speed, hence the dt. Under gravity the animation's own
    // height change is ignored, so the character still falls during root motion.
    motion.y = UseGravity ? velocity_.y * dt : delta.y * rootMotionMultiplier_.y;

    engine::CharacterController* const controller = controller_.get();
    if (controller != nullptr && controller->enabled())
        controller->Move(motion);
    else
        animator->ApplyBuiltinRootMotion();  // the animation's own motion, position and turn, unscaled
    transform().SetRotation(transform().rotation() * animator->deltaRotation());
}

// --- the rest of IMover ---

void Mover::SetPosition(Vector3 newPosition) {
    engine::CharacterController* const controller = controller_.get();
    // The earlier state is put back afterwards, so moving a character whose collision was switched
    // off does not switch it on again.
    const bool wasEnabled = controller != nullptr && controller->enabled();
    if (controller != nullptr) controller->SetEnabled(false);
    transform().SetPosition(newPosition);
    if (controller != nullptr) controller->SetEnabled(wasEnabled);
}

engine::Quaternion Mover::GetRotationFromDirection(Vector3 direction) const {
    // Yaw 0 faces +z, which is why x comes first: (1, 0, 0) gives 90 degrees. Height is ignored,
    // and a zero direction gives yaw 0.
    return engine::Quaternion::Euler(0.0f, std::atan2(direction.x, direction.z) * engine::math::kRad2Deg, 0.0f);
}

engine::Handle<engine::Collider> Mover::GetGroundCollider() {
    // Also empty on a steep slope, since the slide clears Grounded.
    if (!Grounded) return {};
    const float radius = GetCapsuleRadius();
    const Vector3 centre = feet() + Vector3{0.0f, -GroundedOffset, 0.0f};
    const auto found = engine::PhysicsWorld::Of(engine()).OverlapSphere(centre, radius, GroundLayers,
                                                                        engine::QueryTriggerInteraction::Ignore);
    // Takes the first overlap with no comparison of distance, so with several colliders underfoot
    // it need not be the nearest.
    return found.empty() ? engine::Handle<engine::Collider>() : engine::MakeHandle(found.front());
}

void Mover::ApplyRootMotion(Vector3 multiplier, bool applyRotation) {
    // The multiplier stays set after StopRootMotion but has no effect until the next call here,
    // which replaces it.
    rootMotionMultiplier_ = multiplier;
    useRotationRootMotion_ = applyRotation;
    useRootMotion_ = true;
}

void Mover::StopRootMotion() {
    useRootMotion_ = false;
    useRotationRootMotion_ = false;
}

Vector3 Mover::GetRelativeInput(Vector2 input) const {
    // The input's x runs along the camera's right and its y along the flattened forward, so
    // without a camera the two follow the world axes.
    return mainCamera_.Right(engine()) * input.x + mainCamera_.FlatForward(engine()) * input.y;
}

// --- ICapsule ---

void Mover::SetCapsuleSize(float newHeight, float newRadius) {
    engine::CharacterController* const controller = controller_.get();
    if (controller == nullptr) return;
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(newHeight > 0.0f) || !(newRadius > 0.0f)) {
        engine::log::Warning("Mover on '" + gameObject().name() + "': capsule size must be positive, kept as it is");
        return;
    }
    // A capsule cannot be narrower in height than its two round ends. With height 0.5 and radius
    // 0.28 the radius becomes 0.25, and the centre below goes to 0.25, which keeps the bottom at
    // the feet.
    controller->SetRadius(std::min(newHeight / 2.0f, newRadius));
    controller->SetHeight(newHeight);
    controller->SetCenter({0.0f, newHeight / 2.0f, 0.0f});
}

// Restores the radius too, which a low capsule may have cut down.
void Mover::ResetCapsuleSize() { SetCapsuleSize(initialCapsuleHeight_, initialCapsuleRadius_); }

float Mover::GetCapsuleHeight() const {
    const engine::CharacterController* const controller = controller_.get();
    return controller == nullptr ? initialCapsuleHeight_ : controller->height();
}

float Mover::GetCapsuleRadius() const {
    const engine::CharacterController* const controller = controller_.get();
    return controller == nullptr ? initialCapsuleRadius_ : controller->radius();
}

void Mover::EnableCollision() {
    if (engine::CharacterController* const controller = controller_.get()) controller->SetEnabled(true);
}

void Mover::DisableCollision() {
    if (engine::CharacterController* const controller = controller_.get()) controller->SetEnabled(false);
}

}  // namespace Vellotrix::Components
