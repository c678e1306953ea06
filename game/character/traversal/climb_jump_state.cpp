/*
 * Picks the ledge a hanging character jumps to and starts the flight. EnterState leads: the casts
 * fill availablePoints_ with scored candidates, FoundBestLedge sorts them and stores the target
 * pose, and SetAnimation picks clip and duration. A hop then tweens at once, while a jump off the
 * wall first waits in WaitJumpBackAnimation. Without a candidate the character returns to idle or
 * is thrown into the air. The front of the sorted list remains the chosen target until the state
 * is left, and hasJump_, startTime_ and targetDuration_ together tell whether a jump is still
 * under way.
 */
#include "game/character/traversal/climb_jump_state.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/climb_ik.h"
#include "game/character/traversal/ledge.h"

namespace Vellotrix::Climbing {

namespace {

using engine::RaycastHit;
using engine::Vector3;

constexpr auto kWithTriggers = engine::QueryTriggerInteraction::Collide;
// For the test of the flight path: a trigger volume does not stop a body, so it must not rule out
// a jump.
constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;

// Points that all but coincide give zero instead of a division by a tiny length.
Vector3 Direction(Vector3 from, Vector3 to) {
    const Vector3 towards = to - from;
    const float distance = towards.Magnitude();
    return distance > 1e-5f ? towards / distance : Vector3::Zero();
}

}  // namespace

// Without an animator the hang counts as braced.
bool ClimbJumpState::HangingFree(const ClimbStateContext& context) const {
    return context.animator != nullptr && context.animator->GetFloat("HangWeight") > kHangingFreeWeight;
}

// A jump begun at 10.0 with a duration of 0.3 holds requests back until 10.3. Clearing hasJump_
// ends that at once.
bool ClimbJumpState::JumpUnderWay(const ClimbStateContext& context, float duration) const {
    return hasJump_ && context.Now() - startTime_ < duration;
}

void ClimbJumpState::Idle(ClimbStateContext& context) {
    if (!JumpUnderWay(context, targetDuration_)) context.SetState(context.Idle);
}

// Measured against the sideways hop's duration whichever jump is running, unlike Idle and Jump,
// which go by the jump's own.
void ClimbJumpState::ClimbUp(ClimbStateContext& context) {
    if (!JumpUnderWay(context, horizontalHopDuration)) context.SetState(context.ClimbUp);
}

// Enters again directly, without SetState, so the clearing in ExitState does not happen in between
// and EnterState has to empty the candidates itself.
void ClimbJumpState::Jump(ClimbStateContext& context) {
    if (!JumpUnderWay(context, targetDuration_ + kJumpAgainGrace)) EnterState(context);
}

void ClimbJumpState::ExitState(ClimbStateContext& context) {
    hasJump_ = false;
    jumpBack_ = false;
    availablePoints_.clear();
    // The routine that returns the hands may still be waiting or may not have been started, so
    // leaving the state sends them back to the ledge as well.
    if (context.ik != nullptr) {
        context.ik->SetLeftHandIKTarget(TargetHandIK::OnLedge);
        context.ik->SetRightHandIKTarget(TargetHandIK::OnLedge);
    }
}

void ClimbJumpState::EnterState(ClimbStateContext& context) {
    jumpBack_ = false;
    if (JumpUnderWay(context, targetDuration_)) return;
    Abilities::ClimbAbility* const climb = context.climb;
    if (climb == nullptr || context.transform == nullptr || context.grabReference == nullptr) return;
    // Each jump searches afresh: a candidate of the jump before is never chosen.
    availablePoints_.clear();
    // Pushing off backwards needs feet on the wall, so a free hang searches ahead and sideways
    // even with the stick pulled back.
    if (context.input.y < kJumpBackInput && !HangingFree(context)) {
        CastLedgesBack(context);
        CheckBackLedgesAvailable(context);
        // Has to be set before FoundBestLedge and SetAnimation, which both branch on it.
        jumpBack_ = true;
    } else {
        CastLedgesForward(context);
        CastLedgesHorizontal(context);
    }
    hasJump_ = FoundBestLedge(context);
    // Uses targetDuration_, so it is called after SetAnimation has set that for the chosen jump.
    const auto resetHands = [&] {
        if (context.ik != nullptr)
            climb->StartClimbRoutine(ClimbIK::HandsBackOnLedgeAfter(engine::MakeHandle(*context.ik), targetDuration_ * kHandsBackAt));
    };

    if (hasJump_ && !jumpBack_) {
        SetAnimation(context);
        resetHands();
        climb->DoTween(targetPos_, targetRot_, targetDuration_, climb->defaultMatchingCurve,
                       availablePoints_.front().verticalHit.collider.get());
        climb->RecordMove("hop");
        // The old ledge is let go here, so HasCurrentLedge can take up the one the character lands
        // on.
        climb->ResetClimbVars();
        startTime_ = context.Now();
        return;
    }
    if (hasJump_) {
        SetAnimation(context);
        resetHands();
        // Keeps UpdateAbility from setting the character back onto the old ledge while the
        // push-off clip plays; the routine switches updates on again at take-off.
        climb->DisableTransformUpdate();
        climb->StartClimbRoutine(WaitJumpBackAnimation(context, kJumpBackToLedgeAt));
        climb->RecordMove("jump_back");
        return;
    }
    if (!jumpBack_) {
        const engine::Collider* const current = climb->CurrentCollider();
        const Ledge* const ledge = current != nullptr ? current->gameObject().GetComponent<Ledge>() : nullptr;
        // A sideways leap into the air needs a ledge that allows it and a clear push of the stick;
        // otherwise the request ends in the idle hang.
        if (ledge == nullptr || !ledge->CanFreelyJump() || std::abs(context.input.x) <= kHopSideInput) {
            context.SetState(context.Idle);
            return;
        }
        const float s = context.input.x > 0.0f ? 1.0f : -1.0f;
        if (context.animator != nullptr) {
            context.animator->CrossFadeInFixedTime(kHopSideState, kFade);
            context.animator->SetBool("Mirror", context.input.x < 0.0f);
        }
        climb->FinishAfterAnimation(kHopSideState, kHopSideEnd);
        climb->SetFinishReason("jumped");
        climb->DisableTransformUpdate();
        // Keeps the ledge being left from catching the character again right away.
        climb->BlockCurrentLedge();
        climb->SetVelocity(context.transform->right() * (s * kHopSideSpeed) + Vector3::Up() * kHopSideLift, false);
        // No ledge was found, but the leap counts as a jump, so JumpUnderWay holds Idle and
        // further jumps back while it lasts.
        hasJump_ = true;
        startTime_ = context.Now();
        targetDuration_ = horizontalHopDuration;
        return;
    }
    // Nothing behind: jump off the wall into the air.
    if (context.animator != nullptr) context.animator->CrossFadeInFixedTime(jumpBackState, kFade);
    climb->FinishAfterAnimation(jumpBackState, kJumpBackEnd);
    climb->SetFinishReason("jumped");
    climb->DisableTransformUpdate();
    hasJump_ = true;
    // Fixed now, because the routine turns the character to face this way, and its forward would
    // then point the opposite way.
    jumpBackDirection_ = -context.transform->forward();
    climb->StartClimbRoutine(WaitJumpBackAnimation(context, kJumpBackToAirAt));
}

// Finds walls with one capsule sweep, then looks for the top of the same collider from above each
// wall hit. A candidate has to pass, in turn, room to hang, distance, height when hanging free,
// agreement with the input, the ignored tags and a clear path; the survivors are appended with a
// score.
void ClimbJumpState::CastLedgesOnDirection(ClimbStateContext& context, Vector3 centre, Vector3 castDirection, float length,
                                           Vector3 inputDirection, float maxDistance) {
    Abilities::ClimbAbility& climb = *context.climb;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(context.transform->gameObject().engine());
    const Vector3 up = Vector3::Up();
    const Vector3 low = centre + up * (minHeight + capsuleCastRadius);
    const Vector3 high = centre + up * (maxHeight - capsuleCastRadius);
    const Vector3 character = context.transform->position();
    const bool free = HangingFree(context);
    const float shortest = free ? minJumpDistance * 0.5f : kShortestBracedHop;
    climb.DrawCapsule(low, high, capsuleCastRadius);
    for (const RaycastHit& wall :
         physics.CapsuleCastAll(low, high, capsuleCastRadius, castDirection, length, climb.climbMask, kWithTriggers)) {
        if (wall.distance == 0.0f || wall.collider.get() == nullptr) continue;
        climb.DrawSphere(wall.point, capsuleCastRadius * 0.5f);
        // The downward sweep is as long as the whole height band: with minHeight -1 and maxHeight
        // 1.5 it covers 2.5.
        const Vector3 from{wall.point.x, centre.y + maxHeight - capsuleCastRadius, wall.point.z};
        for (const RaycastHit& top : physics.SphereCastAll(from, climb.sphereCastRadius, Vector3::Down(),
                                                           maxHeight + std::abs(minHeight), climb.climbMask, kWithTriggers)) {
            engine::Collider* const collider = top.collider.get();
            if (top.distance == 0.0f || collider != wall.collider.get() || Vector3::Dot(top.normal, up) < kFlatTop) continue;
            ClimbablePoint point{wall, top, 0.0f};
            if (const Ledge* ledge = collider->gameObject().GetComponent<Ledge>()) {
                // The ledge's own grab point replaces the cast's before the checks below, so they
                // judge the pose the character will really take.
                if (const engine::Transform* grab = ledge->GetClosestPoint(top.point, wall.normal)) {
                    point.verticalHit.point = grab->position();
                    point.horizontalHit.normal = grab->forward();
                }
            }
            if (!climb.PositionFreeToClimb(point.horizontalHit, point.verticalHit)) continue;
            // Distance is measured from body to hanging body, not to the ledge, so it is the
            // length of the flight itself.
            const Vector3 hang = climb.GetCharacterPositionOnLedge(point.horizontalHit, point.verticalHit);
            const float distance = Vector3::Distance(character, hang);
            if (distance > maxDistance || distance < shortest) continue;
            if (free && std::abs(hang.y - character.y) > maxHangHeightJump) continue;
            const Vector3 direction = Direction(character, hang);
            const float follows = Vector3::Dot(inputDirection, direction);
            if (follows < kFollowsInput) continue;
            const std::vector<std::string>& ignored = climb.IgnoreTags();
            if (std::find(ignored.begin(), ignored.end(), collider->gameObject().tag()) != ignored.end()) continue;
            // Sweeps a body-sized capsule along the straight line to the target; an obstacle on
            // the way rules the candidate out.
            if (physics.CapsuleCast(character + up * kPathLow, character + up * kPathHigh, kPathRadius, direction, distance,
                                    jumpObstacleMask, kNoTriggers))
                continue;
            climb.DrawSphere(point.verticalHit.point, climb.sphereCastRadius);
            // Among forward and sideways jumps the highest score wins, so distance can outweigh
            // direction: 0.9 at distance 2 scores 2.7, and 1.0 at distance 1 scores 2.0.
            point.factor = follows * (1.0f + distance);
            availablePoints_.push_back(point);
        }
    }
}

// A row of sweeps from left to right. With maxJumpDistance 3 and 6 iterations the step is 1 and
// the columns stand at -3 to 2, one step short of the right end. They start maxForwardDistance
// behind the hands and run twice that far, covering as much behind as ahead.
void ClimbJumpState::CastLedgesForward(ClimbStateContext& context) {
    if (iterations < 1) return;
    const Vector3 right = context.transform->right();
    const Vector3 forward = context.transform->forward();
    const Vector3 grab = context.grabReference->position();
    // The character faces the wall, so the stick's forward part is read as up.
    const Vector3 input = right * context.input.x + Vector3::Up() * context.input.y;
    const float step = 2.0f * maxJumpDistance / static_cast<float>(iterations);
    const float reach = HangingFree(context) ? maxJumpDistance * 0.5f : maxJumpDistance;
    for (int i = 0; i < iterations; ++i) {
        const Vector3 centre = grab - right * maxJumpDistance - forward * maxForwardDistance + right * (step * static_cast<float>(i));
        CastLedgesOnDirection(context, centre, forward, 2.0f * maxForwardDistance, input, reach);
    }
}

// Sweeps along the wall to meet the side faces of ledges, which a forward sweep can pass by. It
// starts one radius on the far side of the hands, so that a ledge close by is less likely to touch
// the capsule at the start and be skipped for a distance of 0.
void ClimbJumpState::CastLedgesHorizontal(ClimbStateContext& context) {
    if (std::abs(context.input.x) < kHorizontalInput) return;
    const Vector3 right = context.transform->right();
    const Vector3 direction = (right * context.input.x).Normalized();
    const Vector3 centre = context.grabReference->position() - direction * capsuleCastRadius;
    const Vector3 input = right * context.input.x + Vector3::Up() * context.input.y;
    const float reach = HangingFree(context) ? maxJumpDistance * 0.5f : maxJumpDistance;
    context.climb->DrawLabel("Side Jump [START]", centre);
    context.climb->DrawLabel("Side Jump [END]", centre + direction * maxJumpDistance);
    CastLedgesOnDirection(context, centre, direction, maxJumpDistance, input, reach);
}

// The stick plays no part in the choice here: straight back stands in for the input, so the
// agreement test measures how directly behind a ledge lies. The sweep is twice maxJumpBackDistance
// long, yet candidates past that distance are refused.
void ClimbJumpState::CastLedgesBack(ClimbStateContext& context) {
    if (iterations < 1) return;
    const Vector3 right = context.transform->right();
    const Vector3 forward = context.transform->forward();
    const Vector3 grab = context.grabReference->position();
    const float step = 2.0f * maxJumpDistance / static_cast<float>(iterations);
    for (int i = 0; i < iterations; ++i) {
        const Vector3 centre = grab - right * maxJumpDistance + forward * capsuleCastRadius + right * (step * static_cast<float>(i));
        CastLedgesOnDirection(context, centre, -forward, 2.0f * maxJumpBackDistance, -forward, maxJumpBackDistance);
    }
}

void ClimbJumpState::CheckBackLedgesAvailable(ClimbStateContext& context) {
    const Vector3 forward = context.transform->forward();
    const float grabY = context.grabReference->position().y;
    // A wall behind that faces the character has its normal along the character's forward, so a
    // low dot product means a face turned away or aside.
    std::erase_if(availablePoints_, [&](const ClimbablePoint& point) {
        return Vector3::Dot(point.horizontalHit.normal, forward) < kBackWallFacing;
    });
    // For a jump back the lowest score wins, so a height difference is a penalty: a ledge straight
    // behind at distance 2 scores 3, and 3.5 if it is half a unit higher or lower.
    for (ClimbablePoint& point : availablePoints_) point.factor += std::abs(grabY - point.verticalHit.point.y);
}

// Sorts in place, leaving the winner at the front, where the later steps read it. The target pose
// is written only on success, so an empty list leaves the previous one standing.
bool ClimbJumpState::FoundBestLedge(ClimbStateContext& context) {
    if (availablePoints_.empty()) return false;
    // The order among equal factors is kept as found.
    if (jumpBack_) {
        std::stable_sort(availablePoints_.begin(), availablePoints_.end(),
                         [](const ClimbablePoint& a, const ClimbablePoint& b) { return a.factor < b.factor; });
    } else {
        std::stable_sort(availablePoints_.begin(), availablePoints_.end(),
                         [](const ClimbablePoint& a, const ClimbablePoint& b) { return a.factor > b.factor; });
    }
    const ClimbablePoint& best = availablePoints_.front();
    targetPos_ = context.climb->GetCharacterPositionOnLedge(best.horizontalHit, best.verticalHit);
    targetRot_ = context.climb->GetCharacterRotationOnLedge(best.horizontalHit);
    return true;
}

// Needs the sorted list and targetPos_ from FoundBestLedge. The sideways share is tested first, so
// a diagonal jump plays a side hop; up or down is decided only for a nearly vertical one.
void ClimbJumpState::SetAnimation(ClimbStateContext& context) {
    engine::Animator* const animator = context.animator;
    const Vector3 d = Direction(context.transform->position(), targetPos_);
    const float sideways = Vector3::Dot(d, context.transform->right());
    const ClimbablePoint& best = availablePoints_.front();
    // The hand's goal stands handZOffset out from the wall, along its normal.
    const Vector3 reach = best.verticalHit.point + best.horizontalHit.normal * handZOffset;
    const auto play = [&](const std::string& state) {
        if (animator != nullptr) animator->CrossFadeInFixedTime(state, kFade);
    };
    if (jumpBack_) {
        play(jumpBackState);
        // A provisional length: WaitJumpBackAnimation replaces it at take-off, once the flight
        // time is known.
        targetDuration_ = kJumpBackGuard;
        if (animator != nullptr) animator->SetBool("Mirror", sideways < 0.0f);
    } else if (std::abs(sideways) > kSideways) {
        play(sideways > 0.0f ? hopRightState : hopLeftState);
        if (context.ik != nullptr) {
            // The hand on the side of travel reaches ahead, while the other stays on its ledge
            // pose.
            if (sideways > 0.0f) context.ik->SetRightHandJumpEffector(reach);
            else context.ik->SetLeftHandJumpEffector(reach);
        }
        targetDuration_ = horizontalHopDuration;
    } else if (Vector3::Dot(d, Vector3::Up()) > 0.0f) {
        play(hopUpState);
        targetDuration_ = HopUpDuration;
    } else {
        play(hopDropState);
        targetDuration_ = HopDropDuration;
        if (context.ik != nullptr) context.ik->SetLeftHandJumpEffector(reach);
    }
}

// Holds the context by reference across frames, so the context must outlive the routine. Starting
// it through StartClimbRoutine lets the ability stop it when the climb ends.
engine::Routine ClimbJumpState::WaitJumpBackAnimation(ClimbStateContext& context, float targetNormalizedTime) {
    // A non-looping state holds its last frame past 1, so the time seen is clamped rather than
    // wrapped: a wait that sees the end has seen its target.
    float seen = 0.0f;
    while (seen < targetNormalizedTime) {
        if (context.animator != nullptr) {
            const engine::AnimatorStateInfo state = context.animator->GetCurrentAnimatorStateInfo(0);
            // During the cross-fade the previous state may still be the current one, and its time
            // must not count, so seen stays as it was until the jump clip is reported.
            if (state.IsName(jumpBackState)) seen = engine::math::Clamp01(state.normalizedTime);
        }
        // Restamped each frame, so the jump counts as under way for as long as the clip takes and
        // Idle cannot leave the state before take-off.
        startTime_ = context.Now();
        co_await engine::NextFrame{};
    }
    Abilities::ClimbAbility& climb = *context.climb;
    // An empty list is how EnterState's leap into the air reaches this point; there is no target
    // to tween to, so velocity carries the body.
    if (availablePoints_.empty()) {
        targetDuration_ = kAirFlightGuard;
        context.transform->SetRotation(engine::Quaternion::LookRotation(jumpBackDirection_));
        climb.SetVelocity(jumpBackDirection_ * jumpBackSpeed + Vector3::Up() * kJumpBackLift, true);
    } else {
        // The flight keeps a steady average speed: 3 units at a jumpBackSpeed of 6 take 0.5 s.
        targetDuration_ = Vector3::Distance(context.transform->position(), targetPos_) / jumpBackSpeed;
        climb.DoTween(targetPos_, targetRot_, targetDuration_, moveCurve, availablePoints_.front().verticalHit.collider.get());
        climb.ResetClimbVars();
        // Switched on after the tween has begun, so the tween moves the body and not the tracking
        // of a ledge.
        climb.EnableTransformUpdate();
    }
    // The new duration counts from take-off, not from the start of the clip.
    startTime_ = context.Now();
}

}  // namespace Vellotrix::Climbing
