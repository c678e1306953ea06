/*
 * Catches a ladder in the air, slides the body onto it and then moves it with the stick until it
 * climbs off, steps off or drops. ReadyToRun picks the ladder and stores it in currentLadder_,
 * which the start, update and stop steps all read. OnStartAbility fixes the two ends of the slide,
 * and UpdateAbility then runs one phase per frame: slide, climb-off clip or stick climbing.
 * Gravity is off from start to stop, so OnStopAbility has to restore it along with collision.
 */
#include "game/character/traversal/climb_ladder_ability.h"

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/traversal_animation.h"
#include "game/character/traversal/traversal_timeline.h"

namespace Vellotrix::Abilities {

using engine::Quaternion;
using engine::Vector3;

void ClimbLadderAbility::Awake() { body_.Bind(gameObject(), "ClimbLadderAbility", true); }

Vector3 ClimbLadderAbility::GrabReference() const {
    if (const engine::Transform* hands = transform().Find(ClimbAbility::kGrabReferenceName)) return hands->position();
    return transform().position() + transform().rotation() * kDefaultGrabReference;
}

float ClimbLadderAbility::Feet() const { return transform().position().y; }

float ClimbLadderAbility::CapsuleHeight() const {
    const Components::ICapsule* capsule = body_.capsule();
    return capsule != nullptr ? capsule->GetCapsuleHeight() : 0.0f;
}

// Takes the first ladder in the overlap results that passes, not the nearest one. On failure
// currentLadder_ keeps its earlier value.
bool ClimbLadderAbility::ReadyToRun() {
    if (body_.mover() == nullptr || body_.grounded()) return false;
    const float now = gameTime();
    for (engine::Collider* collider : engine::PhysicsWorld::Of(engine()).OverlapSphere(
             GrabReference(), overlapRange, ladderMask, engine::QueryTriggerInteraction::Collide)) {
        Climbing::Ladder* ladder = collider->gameObject().GetComponent<Climbing::Ladder>();
        if (ladder == nullptr) continue;
        // The block compares ladder and time together, so a drop at 10.0 s refuses this ladder
        // until 12.0 s while others stay open.
        if (hasBlock_ && ladder == blockedLadder_.get() && now - blockedTime_ < kBlockSeconds) continue;
        if (!CanGrab(*ladder)) continue;
        currentLadder_ = engine::MakeHandle(*ladder);
        return true;
    }
    return false;
}

bool ClimbLadderAbility::CanGrab(const Climbing::Ladder& ladder) const {
    // Looking straight at the ladder gives about -1 and standing side-on gives 0; both pass, as
    // only values above 0.1 are refused.
    const float facing = Vector3::Dot(transform().forward(), ladder.PositionAndDirection().forward());
    if (facing > kFacing) return false;
    if (Feet() < ladder.BottomLimit() - kLimitMargin) return false;
    return Feet() + CapsuleHeight() <= ladder.TopLimit() + kLimitMargin;
}

Vector3 ClimbLadderAbility::GetCharPosition() const {
    const Climbing::Ladder* ladder = currentLadder_.get();
    if (ladder == nullptr) return transform().position();
    const engine::Transform& point = ladder->PositionAndDirection();
    const Vector3 forward = point.forward();
    const Vector3 flat = Vector3{forward.x, 0.0f, forward.z} * charOffset;
    float y = Feet();
    if (y < ladder->BottomLimit()) y = ladder->BottomLimit();
    // This runs after the bottom clamp, so the top limit wins if the two conflict. With a top of
    // 3.0 and a height of 1.8, feet at 1.3 are placed at 1.2.
    if (y + CapsuleHeight() > ladder->TopLimit()) y = ladder->TopLimit() - CapsuleHeight();
    return {point.position().x + flat.x, y, point.position().z + flat.z};
}

std::string ClimbLadderAbility::LadderName() const {
    const Climbing::Ladder* ladder = currentLadder_.get();
    return ladder != nullptr ? ladder->gameObject().name() : std::string();
}

Quaternion ClimbLadderAbility::GetCharRotation() const {
    const Climbing::Ladder* ladder = currentLadder_.get();
    if (ladder == nullptr) return transform().rotation();
    const Vector3 forward = ladder->PositionAndDirection().forward();
    // The character looks against the ladder's forward, flattened to stay upright. A forward that
    // is almost vertical leaves no heading, so the current rotation is kept.
    Vector3 flat{-forward.x, 0.0f, -forward.z};
    if (flat.Magnitude() <= 1e-5f) return transform().rotation();
    return Quaternion::LookRotation(flat.Normalized());
}

void ClimbLadderAbility::OnStartAbility() {
    if (engine::Animator* anim = animator()) anim->CrossFadeInFixedTime(climbLadderAnimState, kFade, 0);
    if (Components::IMover* mover = body_.mover()) {
        mover->DisableGravity();
        // The slide places the body; a run or fall carried into it would push it off its mark.
        mover->StopMovement();
    }
    weight_ = 0.0f;
    step_ = 1.0f / smoothnessTime;
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
    targetPosition_ = GetCharPosition();
    targetRotation_ = GetCharRotation();
    stopDown_ = stopUp_ = climbingUp_ = false;
    Climbing::RecordTraversal(*this, "ladder", "start", LadderName());
}

// Each flag sets past its limit but clears only kLimitMargin inside it, which stops flicker at the
// edge. With a bottom of 2.0, feet at 1.99 set stopDown_, and it holds until they rise above 2.15.
void ClimbLadderAbility::UpdateLimits() {
    const Climbing::Ladder* ladder = currentLadder_.get();
    if (ladder == nullptr) return;
    const float feet = Feet();
    if (feet < ladder->BottomLimit()) stopDown_ = true;
    else if (feet > ladder->BottomLimit() + kLimitMargin) stopDown_ = false;
    const float top = feet + CapsuleHeight();
    if (top > ladder->TopLimit()) stopUp_ = true;
    else if (top < ladder->TopLimit() - kLimitMargin) stopUp_ = false;
}

void ClimbLadderAbility::UpdateAbility() {
    Components::IMover* const mover = body_.mover();
    Climbing::Ladder* const ladder = currentLadder_.get();
    if (mover == nullptr || ladder == nullptr) {
        StopAbility();
        return;
    }
    const float dt = deltaTime();
    // Until the weight reaches 1 the stick and the drop action are ignored. With smoothnessTime at
    // 0.12 the step is about 8.3 per second, so a 0.02 s frame adds roughly 0.17.
    if (!engine::math::Approximately(weight_, 1.0f)) {
        weight_ = engine::math::MoveTowards(weight_, 1.0f, step_ * dt);
        mover->SetPosition(Vector3::Lerp(startPosition_, targetPosition_, weight_));
        transform().SetRotation(Quaternion::Slerp(startRotation_, targetRotation_, weight_));
        return;
    }
    // Once the climb-off has begun, only the end of its clip or the loss of the mover or ladder
    // stops the ability here.
    if (climbingUp_) {
        if (Climbing::TraversalAnimationFinished(animator())) StopAbility();
        return;
    }

    const float stick = actions().move.y;
    float v = stick;
    UpdateLimits();
    if (v < 0.0f && stopDown_) v = 0.0f;
    if (v > 0.0f && stopUp_) {
        if (ladder->CanClimbTop()) {
            if (engine::Animator* anim = animator()) anim->CrossFadeInFixedTime(climbUpAnimState, kFade, 0);
            mover->ApplyRootMotion(Vector3::One(), false);
            if (Components::ICapsule* capsule = body_.capsule()) capsule->DisableCollision();
            climbingUp_ = true;
            Climbing::RecordTraversal(*this, "ladder", "climb_off", LadderName());
            return;
        }
        v = 0.0f;
    }
    if (engine::Animator* anim = animator()) anim->SetFloat(ladderAnimFloat, v, kDampTime, dt);
    mover->Move(Vector3::Up() * (v * climbSpeed));
    // Tests the raw stick, because v may already have been zeroed by stopDown_ and the step off at
    // the bottom would then never trigger.
    if (stick < 0.0f && mover->IsGrounded()) StopAbility();
    if (actions().drop) {
        StopAbility();
        // currentLadder_ is not cleared by OnStopAbility, so it still names the ladder just left.
        blockedLadder_ = currentLadder_;
        blockedTime_ = gameTime();
        hasBlock_ = true;
    }
}

// Undoes the start and the climb-off together, whichever way the ability ended, so a stop halfway
// through the clip also gets its collision back.
void ClimbLadderAbility::OnStopAbility() {
    Components::IMover* const mover = body_.mover();
    if (mover != nullptr) {
        mover->EnableGravity();
        mover->StopRootMotion();
    }
    if (Components::ICapsule* capsule = body_.capsule()) capsule->EnableCollision();
    climbingUp_ = false;
    Climbing::RecordTraversal(*this, "ladder", "stop", LadderName());
}

}  // namespace Vellotrix::Abilities
