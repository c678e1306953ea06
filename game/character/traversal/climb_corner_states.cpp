/*
 * Moves a hanging character round a corner of its ledge. Entering either state runs that state's
 * search; a hit becomes a tween to the hang pose plus an animation, and the start time is noted.
 * Idle requests then do nothing until cornerDuration has passed, after which they switch to the
 * idle state. Both searches sweep for a wall, probe down for the top of that same collider, snap
 * to a grab point and test for body room. The outer search ranks what it finds, while the inner
 * one takes the first that fits.
 */
#include "game/character/traversal/climb_corner_states.h"

#include <cmath>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "game/character/traversal/climb_ability.h"

namespace Vellotrix::Climbing {

namespace {

using engine::RaycastHit;
using engine::Vector3;

constexpr auto kWithTriggers = engine::QueryTriggerInteraction::Collide;

engine::PhysicsWorld& PhysicsOf(const ClimbStateContext& context) {
    return engine::PhysicsWorld::Of(context.transform->gameObject().engine());
}

// Both searches use these three pointers without further checks, so each must call this first.
bool Ready(const ClimbStateContext& context) {
    return context.transform != nullptr && context.grabReference != nullptr && context.climb != nullptr;
}

// The side wall is met level with the hands, nearer the wall being left than the character
// hangs from any wall: a body hung there would stand inside that wall. The hold moves along the
// new wall until it is as far from the old one as from the new.
void KeepClearOfTheWallLeft(const ClimbStateContext& context, ClimbablePoint& point) {
    // Without the old wall there is nothing to measure the clearance from, so the point stays as
    // found.
    if (context.horizontalHit.collider.get() == nullptr || context.climb == nullptr) return;
    const Vector3 away = engine::math::Flattened(context.horizontalHit.normal);
    const float clearance = Vector3::Dot(point.verticalHit.point - context.horizontalHit.point, away);
    // With an offset of 0.35 and a hold 0.10 out from the old wall, shortBy is 0.25 and the hold
    // moves 0.25 further out. A hold already 0.35 or more away is left alone.
    const float shortBy = context.climb->offsetOnLedge.x - clearance;
    if (shortBy <= 0.0f) return;
    // Both hits shift by the same amount, so the wall point and the top point keep their places
    // relative to each other.
    point.horizontalHit.point = point.horizontalHit.point + away * shortBy;
    point.verticalHit.point = point.verticalHit.point + away * shortBy;
}

}  // namespace

// ---------------------------------------------------------------- outer corner

void CornerOutState::Idle(ClimbStateContext& context) {
    if (context.Now() - startTime_ >= cornerDuration) context.SetState(context.Idle);
}

void CornerOutState::EnterState(ClimbStateContext& context) {
    // On failure the start time is still that of the last turn, so Idle leaves this state at once
    // unless that turn began less than cornerDuration ago.
    if (!CanCornerOut(context)) {
        Idle(context);
        return;
    }
    context.climb->DoTween(targetPosition_, targetRotation_, cornerDuration, context.climb->defaultMatchingCurve,
                           targetCollider_.get());
    startTime_ = context.Now();
    if (context.animator != nullptr)
        context.animator->CrossFadeInFixedTime(context.cornerSide == CornerSide::Left ? leftCornerOut : rightCornerOut, kFade);
    context.climb->RecordMove("corner_out");
}

bool CornerOutState::CanCornerOut(ClimbStateContext& context) {
    if (!Ready(context)) return false;
    Abilities::ClimbAbility& climb = *context.climb;
    engine::PhysicsWorld& physics = PhysicsOf(context);
    const Vector3 grab = context.grabReference->position();
    const Vector3 right = context.transform->right();
    const Vector3 forward = context.transform->forward();
    const Vector3 character = context.transform->position();
    const float s = context.cornerSide == CornerSide::Right ? 1.0f : -1.0f;
    // The capsule starts out past the end of the ledge and is swept back towards the character's
    // middle, so it meets the face that can't be seen from the front. With the defaults it starts
    // 1.2 to the side and 1.0 ahead, and ends straight ahead of the hands.
    const Vector3 centre = grab + right * (s * castSideDistance) + forward * kAhead;
    // This is half the distance between the capsule's end centres: 0.5 / 2 - 0.2 = 0.05, which
    // makes the whole capsule 0.5 high. castHeight must stay at least twice castRadius, or the
    // ends swap over.
    const Vector3 span = Vector3::Up() * (castHeight / 2.0f - castRadius);
    climb.DrawCapsule(centre - span, centre + span, castRadius);

    // A fresh list each search: a candidate of an earlier turn is never taken.
    std::vector<ClimbablePoint> candidates;
    for (const RaycastHit& wall : physics.CapsuleCastAll(centre - span, centre + span, castRadius, right * -s,
                                                         castSideDistance, climb.climbMask, kWithTriggers)) {
        // A distance of zero means the sweep began in contact with the collider, so the hit
        // doesn't mark a face that was reached by moving.
        if (wall.distance == 0.0f || wall.collider.get() == nullptr) continue;
        const Vector3 from{wall.point.x, grab.y + climb.sphereCastMaxHeight, wall.point.z};
        for (const RaycastHit& top : physics.SphereCastAll(from, climb.sphereCastRadius, Vector3::Down(),
                                                           climb.sphereCastMaxHeight + 1.0f, climb.climbMask, kWithTriggers)) {
            // The top must belong to the wall that was hit; otherwise the hang pose would mix the
            // face of one object with the height of another.
            if (top.distance == 0.0f || top.collider.get() != wall.collider.get()) continue;
            ClimbablePoint point{wall, top, 0.0f};
            Abilities::ClimbAbility::SnapToGrabPoint(point.horizontalHit, point.verticalHit);
            // Tested after the snap, because a grab point can replace the wall's normal. The face
            // being left scores about 1 and is refused; a face round a square corner scores about
            // 0 and is kept.
            if (Vector3::Dot(forward, -point.horizontalHit.normal) > kStillFacing) continue;
            if (!climb.PositionFreeToClimb(point.horizontalHit, point.verticalHit)) continue;
            // The factor is the distance the body has to travel, so the lowest wins below.
            point.factor = Vector3::Distance(character, climb.GetCharacterPositionOnLedge(point.horizontalHit, point.verticalHit));
            candidates.push_back(point);
        }
    }
    const ClimbablePoint* best = nullptr;
    for (const ClimbablePoint& point : candidates)
        if (best == nullptr || point.factor < best->factor) best = &point;
    if (best == nullptr) return false;
    // The results are copied out because best points into a list that ends with this call. A
    // failed search leaves the earlier target as it was.
    targetPosition_ = climb.GetCharacterPositionOnLedge(best->horizontalHit, best->verticalHit);
    targetRotation_ = climb.GetCharacterRotationOnLedge(best->horizontalHit);
    targetCollider_ = best->verticalHit.collider;
    return true;
}

// ---------------------------------------------------------------- inner corner

void CornerInState::Idle(ClimbStateContext& context) {
    if (context.Now() - startTime_ >= cornerDuration) context.SetState(context.Idle);
}

void CornerInState::EnterState(ClimbStateContext& context) {
    // Entering again while a turn is under way changes nothing, so its tween and animation are not
    // restarted. The start time is initially far in the past, which lets the first entry through.
    if (context.Now() - startTime_ < cornerDuration) return;
    if (std::abs(context.input.x) <= kInput || !FoundLedge(context)) {
        context.SetState(context.Idle);
        return;
    }
    // The search has just returned true, so targetPoint_ holds a value here.
    const RaycastHit& wall = targetPoint_->horizontalHit;
    const RaycastHit& top = targetPoint_->verticalHit;
    Abilities::ClimbAbility& climb = *context.climb;
    climb.DoTween(climb.GetCharacterPositionOnLedge(wall, top), climb.GetCharacterRotationOnLedge(wall), cornerDuration,
                  climb.defaultMatchingCurve, wall.collider.get());
    if (context.animator != nullptr)
        context.animator->CrossFadeInFixedTime(context.input.x > 0.0f ? rightCornerIn : leftCornerIn, kFade);
    startTime_ = context.Now();
    climb.RecordMove("corner_in");
}

bool CornerInState::FoundLedge(ClimbStateContext& context) {
    // Cleared before any early return, so a failed search never leaves the previous corner's
    // target behind.
    targetPoint_.reset();
    if (!Ready(context)) return false;
    Abilities::ClimbAbility& climb = *context.climb;
    engine::PhysicsWorld& physics = PhysicsOf(context);
    const Vector3 grab = context.grabReference->position();
    const Vector3 forward = context.transform->forward();
    // Zero input would count as left; EnterState rules that out by asking for firm input first.
    const float s = context.input.x > 0.0f ? 1.0f : -1.0f;
    const Vector3 side = context.transform->right() * s;
    const Vector3 span = Vector3::Up() * 0.1f;
    climb.DrawCapsule(grab - span, grab + span, castRadius);
    for (const RaycastHit& wall :
         physics.CapsuleCastAll(grab + span, grab - span, castRadius, side, castSideDistance, climb.climbMask, kWithTriggers)) {
        if (wall.distance == 0.0f || wall.collider.get() == nullptr) continue;
        // The wall the character hangs from scores about -1 and is skipped, while a wall standing
        // square across its path scores about 0 and passes.
        if (Vector3::Dot(wall.normal, forward) < kHeadOn) continue;
        const Vector3 from{wall.point.x, grab.y + kTopAbove, wall.point.z};
        for (const RaycastHit& top :
             physics.SphereCastAll(from, castRadius, Vector3::Down(), kTopLength, climb.climbMask, kWithTriggers)) {
            if (top.distance == 0.0f || top.collider.get() != wall.collider.get() || top.normal.y < kFlatTop) continue;
            ClimbablePoint point{wall, top, 0.0f};
            Abilities::ClimbAbility::SnapToGrabPoint(point.horizontalHit, point.verticalHit);
            // This comes after the snap, which may move the hold, and before the room test, so
            // that the body is tested where it will really hang.
            KeepClearOfTheWallLeft(context, point);
            if (!climb.PositionFreeToClimb(point.horizontalHit, point.verticalHit)) continue;
            targetPoint_ = point;
            return true;
        }
    }
    return false;
}

}  // namespace Vellotrix::Climbing
