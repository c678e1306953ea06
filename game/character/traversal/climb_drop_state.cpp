/*
 * Handles letting go of a ledge downwards, either by hopping to a lower ledge or by falling. On
 * entry a braced character searches below its hands, and a hit becomes a tween, a new current
 * ledge and a hand movement. A free hang, or a search that finds nothing, plays the fall
 * animation, which ends the ability, and blocks the ledge just left. Idle requests are ignored
 * until dropDuration has passed since entry.
 */
#include "game/character/traversal/climb_drop_state.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/kernel/transform.h"
#include "engine/physics/physics_world.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/climb_ik.h"

namespace Vellotrix::Climbing {

namespace {

using engine::RaycastHit;
using engine::Vector3;

constexpr auto kWithTriggers = engine::QueryTriggerInteraction::Collide;

}  // namespace

void ClimbDropState::Idle(ClimbStateContext& context) {
    if (context.Now() - startTime_ >= dropDuration) context.SetState(context.Idle);
}

void ClimbDropState::EnterState(ClimbStateContext& context) {
    Abilities::ClimbAbility* const climb = context.climb;
    if (climb == nullptr || context.transform == nullptr) return;
    engine::Animator* const animator = context.animator;
    // Without an animator there is no hang weight to read, so the hang counts as braced and the
    // search still runs. A free hang skips the search altogether because of the short-circuit
    // below.
    const bool braced = animator == nullptr || animator->GetFloat("HangWeight") < kHangingFreeWeight;
    if (braced && FoundLedgeToDrop(context)) {
        if (animator != nullptr) animator->CrossFadeInFixedTime(dropHop, kFade);
        climb->DoTween(targetPosition_, targetRotation_, dropDuration, climb->defaultMatchingCurve,
                       targetVerticalHit_.collider.get());
        // The ledge left can still be in the tracking's reach just above the hands.
        climb->SetCurrentLedge(targetHorizontalHit_, targetVerticalHit_);
        if (context.ik != nullptr) {
            context.ik->SetLeftHandJumpEffector(targetVerticalHit_.point);
            // The routine gets a handle rather than a raw pointer because it runs on after this
            // call. It is hosted by the ability, so it ends if the climb stops first.
            climb->StartClimbRoutine(ClimbIK::HandsBackOnLedgeAfter(engine::MakeHandle(*context.ik), dropDuration * kHandsBackAt));
        }
        climb->RecordMove("drop_hop");
    } else {
        if (animator != nullptr) animator->CrossFadeInFixedTime(dropToFall, kFade);
        climb->FinishAfterAnimation(dropToFall, kLetGoEnd);
        // Must follow FinishAfterAnimation, as the reason set here applies to the animation now
        // awaited.
        climb->SetFinishReason("let_go");
        // The character is still beside this ledge as it starts to fall; the block keeps the
        // airborne search from catching it again straight away.
        climb->BlockCurrentLedge();
    }
    // Set on both paths, so a fall also holds off idle requests for dropDuration.
    startTime_ = context.Now();
}

bool ClimbDropState::FoundLedgeToDrop(ClimbStateContext& context) {
    if (context.climb == nullptr || context.transform == nullptr || context.grabReference == nullptr) return false;
    Abilities::ClimbAbility& climb = *context.climb;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(context.transform->gameObject().engine());
    const Vector3 grab = context.grabReference->position();
    const Vector3 forward = context.transform->forward();
    const Vector3 character = context.transform->position();
    const Vector3 down = Vector3::Down();
    // The sweep starts maxCastingDistance behind the hands and runs twice that far, so it covers
    // the same distance behind and ahead of them.
    const Vector3 back = forward * -maxCastingDistance;
    const Vector3 low = grab + down * (maxHeightBelow + castRadius) + back;
    // The upper centre sits one radius below the hands, so the capsule's top just reaches hand
    // height and the sweep looks only at what lies lower.
    const Vector3 high = grab + down * castRadius + back;
    climb.DrawCapsule(low, high, castRadius);

    // A fresh list each search: a candidate of an earlier drop is never taken.
    std::vector<ClimbablePoint> candidates;
    for (const RaycastHit& wall :
         physics.CapsuleCastAll(low, high, castRadius, forward, 2.0f * maxCastingDistance, climb.climbMask, kWithTriggers)) {
        if (wall.distance == 0.0f || wall.collider.get() == nullptr) continue;
        const Vector3 from{wall.point.x, grab.y, wall.point.z};
        for (const RaycastHit& top : physics.SphereCastAll(from, kTopRadius, down, maxHeightBelow, climb.climbMask, kWithTriggers)) {
            // Only a top on the same collider as the wall gives a hang position that fits both.
            if (top.distance == 0.0f || top.collider.get() != wall.collider.get()) continue;
            ClimbablePoint point{wall, top, 0.0f};
            Abilities::ClimbAbility::SnapToGrabPoint(point.horizontalHit, point.verticalHit);
            if (!climb.PositionFreeToClimb(point.horizontalHit, point.verticalHit)) continue;
            // Checked after the snap, which can change the normal, so that the character won't
            // have to turn far from the way it faces now.
            if (Vector3::Dot(-point.horizontalHit.normal, forward) < kFacing) continue;
            const Vector3 hang = climb.GetCharacterPositionOnLedge(point.horizontalHit, point.verticalHit);
            const Vector3 towards = hang - character;
            const float distance = towards.Magnitude();
            // This is the cosine of the angle from straight down: a hang 1 m below scores 1, and
            // one 1 m below and 1 m to the side about 0.71. A hang position where the character
            // already is has no direction, so it gets 0 instead of a division by zero.
            point.factor = distance > 1e-5f ? Vector3::Dot(towards / distance, down) : 0.0f;
            candidates.push_back(point);
        }
    }
    // The ledge most nearly straight below; the first found on a tie.
    const ClimbablePoint* best = nullptr;
    for (const ClimbablePoint& point : candidates)
        if (best == nullptr || point.factor > best->factor) best = &point;
    if (best == nullptr) return false;
    // Copied, since the candidates go away on return. The pose is then worked out from these
    // copies, so hits and pose always describe the same ledge.
    targetHorizontalHit_ = best->horizontalHit;
    targetVerticalHit_ = best->verticalHit;
    targetPosition_ = climb.GetCharacterPositionOnLedge(targetHorizontalHit_, targetVerticalHit_);
    targetRotation_ = climb.GetCharacterRotationOnLedge(targetHorizontalHit_);
    return true;
}

}  // namespace Vellotrix::Climbing
