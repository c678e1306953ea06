/*
 * Moves the hands and feet of a hanging character from where the clip has them onto the ledge and
 * the wall. The setters store targets and the speeds for reaching them; OnAnimatorIK advances the
 * weights by frame time, casts for the surfaces and writes the result to the animator. It relies
 * on the masks and wall hit last given to UpdateIKReferences. Ledge poses are held in the
 * character's frame and turned into world space before they are mixed with the jump targets. A
 * pass without a running ability leaves the weights where they stand.
 */
#include "game/character/traversal/climb_ik.h"

#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "game/character/traversal/climb_ability.h"

namespace Vellotrix::Climbing {

namespace {

using engine::AvatarIKGoal;
using engine::Vector3;

constexpr auto kWithTriggers = engine::QueryTriggerInteraction::Collide;

// Towards `target` by at most `step`; left alone when the two are approximately equal.
float Approach(float current, float target, float step) {
    return engine::math::Approximately(current, target) ? current : engine::math::MoveTowards(current, target, step);
}

}  // namespace

void ClimbIK::Awake() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator_ = engine::MakeHandle(*animator);
}

void ClimbIK::UpdateIKReferences(std::uint32_t climbMask, std::uint32_t footMask, const engine::RaycastHit& horizontalHit) {
    climbMask_ = climbMask;
    footMask_ = footMask;
    currentHorizontalHit_ = horizontalHit;
}

void ClimbIK::RunIK() {
    weightTarget_ = 1.0f;
    // The speed is the way left divided by the time, so the fade takes kWeightSeconds from
    // wherever it starts: from 0.4 it is 0.6 / 0.12 = 5 per second.
    weightStep_ = (1.0f - weightIK_) / kWeightSeconds;
    lhTargetWeight_ = 0.0f;
    rhTargetWeight_ = 0.0f;
    lhStep_ = std::abs(leftHandIKWeight_) / kHandBlendSeconds;
    rhStep_ = std::abs(rightHandIKWeight_) / kHandBlendSeconds;
}

void ClimbIK::StopIK() {
    weightTarget_ = 0.0f;
    weightStep_ = weightIK_ / kWeightSeconds;
}

// Chooses an end of the blend without touching the jump position, so OnJump heads for the one set
// last.
void ClimbIK::SetRightHandIKTarget(TargetHandIK hand) {
    rhTargetWeight_ = hand == TargetHandIK::OnJump ? 1.0f : 0.0f;
    rhStep_ = std::abs(rightHandIKWeight_ - rhTargetWeight_) / kHandBlendSeconds;
}

void ClimbIK::SetLeftHandIKTarget(TargetHandIK hand) {
    lhTargetWeight_ = hand == TargetHandIK::OnJump ? 1.0f : 0.0f;
    lhStep_ = std::abs(leftHandIKWeight_ - lhTargetWeight_) / kHandBlendSeconds;
}

void ClimbIK::SetLeftHandJumpEffector(Vector3 position) {
    targetLHJump_ = position;
    lhTargetWeight_ = 1.0f;
    lhStep_ = std::abs(leftHandIKWeight_ - 1.0f) / kHandBlendSeconds;
}

void ClimbIK::SetRightHandJumpEffector(Vector3 position) {
    targetRHJump_ = position;
    rhTargetWeight_ = 1.0f;
    rhStep_ = std::abs(rightHandIKWeight_ - 1.0f) / kHandBlendSeconds;
}

void ClimbIK::OnAnimatorIK(int layerIndex) {
    // One layer does the work: a second pass in the same frame would advance the weights twice.
    if (layerIndex != 0 || !applyIK) return;
    engine::Animator* const animator = animator_.get();
    if (animator == nullptr) return;
    if (!climbAbility_) {
        if (auto* ability = gameObject().GetComponent<Abilities::ClimbAbility>()) climbAbility_ = engine::MakeHandle(*ability);
    }
    const Abilities::ClimbAbility* const ability = climbAbility_.get();
    if (ability == nullptr || !ability->IsAbilityRunning()) return;
    const float dt = engine().time().deltaTime();
    const engine::Transform& body = transform();

    weightIK_ = Approach(weightIK_, weightTarget_, weightStep_ * dt);

    PlaceHandsOnLedge(*animator);
    // The grip curves also scale the reach of a jump: at 0 the hand stays where the clip has it,
    // at 0.5 it is halfway to the target. The clip's positions are read before SetIKPosition below
    // replaces them.
    const float leftGrip = engine::math::Clamp01(animator->GetFloat("LeftHand"));
    const float rightGrip = engine::math::Clamp01(animator->GetFloat("RightHand"));
    leftHandJump_.position = Vector3::Lerp(animator->GetIKPosition(AvatarIKGoal::LeftHand), targetLHJump_, leftGrip);
    rightHandJump_.position = Vector3::Lerp(animator->GetIKPosition(AvatarIKGoal::RightHand), targetRHJump_, rightGrip);
    leftHandIKWeight_ = Approach(leftHandIKWeight_, lhTargetWeight_, lhStep_ * dt);
    rightHandIKWeight_ = Approach(rightHandIKWeight_, rhTargetWeight_, rhStep_ * dt);

    const float leftBlend = engine::math::Clamp01(leftHandIKWeight_);
    const float rightBlend = engine::math::Clamp01(rightHandIKWeight_);
    const Vector3 leftFinal = Vector3::Lerp(body.TransformPoint(leftHandOnLedge_.position), leftHandJump_.position, leftBlend);
    const Vector3 rightFinal =
        Vector3::Lerp(body.TransformPoint(rightHandOnLedge_.position), rightHandJump_.position, rightBlend);
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, weightIK_);
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, weightIK_);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, leftFinal);
    animator->SetIKPosition(AvatarIKGoal::RightHand, rightFinal);

    // Run even when the foot weight is 0, so the offsets go on following the wall and the feet do
    // not leap when the weight returns.
    PlaceFoot(*animator, AvatarIKGoal::RightFoot, rightFootDelta_, rightFootEffector_);
    PlaceFoot(*animator, AvatarIKGoal::LeftFoot, leftFootDelta_, leftFootEffector_);
    // A product, so one factor at 0 frees the feet: "HangWeight" 0.25, "FootIK" 1 and a placement
    // weight of 0.8 give 0.75 * 1 * 0.8 = 0.6.
    const float footWeight = (1.0f - animator->GetFloat("HangWeight")) * animator->GetFloat("FootIK") * weightIK_;
    animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, footWeight);
    animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, footWeight);
    animator->SetIKPosition(AvatarIKGoal::RightFoot, rightFootEffector_);
    animator->SetIKPosition(AvatarIKGoal::LeftFoot, leftFootEffector_);
}

// Starts one unit behind the hand and steps forward by 0.075, so 20 sweeps reach 19 * 0.075 - 1 =
// 0.425 past it. They run from 1 above the hand to 0.5 below. The first flat top on the held
// collider wins, which is the one nearest the body; without one the result is, for an upright
// character, the hand's own height.
float ClimbIK::LedgeHeight(Vector3 effectorWorld) {
    const engine::Transform& body = transform();
    const Vector3 base = effectorWorld - body.forward();
    const engine::Collider* const wall = currentHorizontalHit_.collider.get();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine());
    for (int i = 0; i < kHandRays; ++i) {
        const Vector3 from = base + Vector3::Up() + body.forward() * (kHandRayStep * static_cast<float>(i));
        for (const engine::RaycastHit& hit :
             physics.SphereCastAll(from, kHandRayRadius, Vector3::Down(), kHandRayLength, climbMask_, kWithTriggers)) {
            if (hit.distance != 0.0f && wall != nullptr && hit.collider.get() == wall && hit.normal.y > kFlatLedge)
                return hit.point.y;
        }
    }
    return base.y;
}

void ClimbIK::PlaceHandsOnLedge(engine::Animator& animator) {
    const engine::Transform& body = transform();
    // With an offset of 0.2 and the curve at 0.25 the pull is 0.15, taken from the right hand's x
    // and added to the left's.
    const float inward = handIKOffset.x * (1.0f - animator.GetFloat("HandHorOffset"));
    Pose* const poses[] = {&rightHandOnLedge_, &leftHandOnLedge_};
    const AvatarIKGoal goals[] = {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand};
    const char* const grips[] = {"RightHand", "LeftHand"};
    const float sides[] = {-1.0f, 1.0f};
    float heights[2] = {0.0f, 0.0f};
    for (int hand = 0; hand < 2; ++hand) {
        Pose& pose = *poses[hand];
        pose.position = body.InverseTransformPoint(animator.GetIKPosition(goals[hand]));
        pose.position.x += sides[hand] * inward;
        pose.rotation = handIKRotation;
        heights[hand] = LedgeHeight(body.TransformPoint(pose.position));
    }
    // Without a wall the hands keep the clip's height and depth, with the inward pull alone
    // applied.
    if (currentHorizontalHit_.collider.get() == nullptr) return;
    const float wallDepth = body.InverseTransformPoint(currentHorizontalHit_.point).z;
    for (int hand = 0; hand < 2; ++hand) {
        Pose& pose = *poses[hand];
        const float grip = engine::math::Clamp01(animator.GetFloat(grips[hand]));
        Vector3 world = body.TransformPoint(pose.position);
        // Moves by the grip's share of the gap: a hand at 1.8 under a ledge at 2.0, with no offset
        // and a grip of 0.5, goes to 1.9.
        world.y += grip * (heights[hand] + handIKOffset.y - world.y);
        Vector3 local = body.InverseTransformPoint(world);
        const float depth = local.z + grip * (wallDepth + handIKOffset.z - local.z);
        // A depth too close to the body is dropped rather than clamped, and the hand keeps the
        // depth it had.
        if (depth >= kMinHandDepth) local.z = depth;
        pose.position = local;
    }
}

// Casts forward from the character's own plane at the foot's height, so a foot the clip has
// already pushed into the wall still finds its surface. A wall 0.6 ahead with footOffset 0.4 aims
// at 0.2; from 0 the delta goes to 0.02, then 0.038, a tenth of the gap per pass. With no wall it
// sinks back towards 0.
void ClimbIK::PlaceFoot(engine::Animator& animator, AvatarIKGoal goal, float& delta, Vector3& effector) {
    const engine::Transform& body = transform();
    const Vector3 animated = animator.GetIKPosition(goal);
    Vector3 local = body.InverseTransformPoint(animated);
    local.z = 0.0f;
    const Vector3 from = body.TransformPoint(local);
    float aim = 0.0f;
    if (const auto hit = engine::PhysicsWorld::Of(engine()).SphereCast(from, kFootRayRadius, body.forward(), kFootRayLength,
                                                                       footMask_, kWithTriggers))
        aim = body.InverseTransformPoint(hit->point).z - footOffset;
    delta += (aim - delta) * kFootFollow;
    // The delta is added to the clip's position instead of replacing it, so the foot's own motion
    // in the clip survives.
    effector = animated + body.forward() * delta;
}

engine::Routine ClimbIK::HandsBackOnLedgeAfter(engine::Handle<ClimbIK> ik, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Resolved after the wait, because a pointer taken before it could dangle by now.
    if (ClimbIK* hands = ik.get()) {
        hands->SetLeftHandIKTarget(TargetHandIK::OnLedge);
        hands->SetRightHandIKTarget(TargetHandIK::OnLedge);
    }
}

}  // namespace Vellotrix::Climbing
