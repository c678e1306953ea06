/*
 * Finds a climbable edge under the stick and carries the character from standing on it into a
 * hang. CanDrop stores the edge in hit_, and the start pose, the animation match and the final
 * hang pose are all worked out from it, so a successful ReadyToRun has to come before
 * OnStartAbility. UpdateAbility then works in two phases: first it blends position and rotation to
 * the start pose, then it lets root motion and target matching play the drop. Collision is off
 * from start to stop.
 */
#include "game/character/traversal/drop_to_climb.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/ledge.h"

namespace Vellotrix::Abilities {

using engine::Vector3;

void DropToClimb::Awake() {
    body_.Bind(gameObject(), "DropToClimb", true);
    if (auto* climb = gameObject().GetComponent<ClimbAbility>()) climb_ = engine::MakeHandle(*climb);
}

bool DropToClimb::ReadyToRun() {
    if (!body_.grounded()) return false;
    if (holdWalkButtonToDrop && !actions().walk) return false;
    // A centred stick is turned away before the probe, which would otherwise have no direction to
    // sweep in.
    if (actions().move.SqrMagnitude() == 0.0f) return false;
    return CanDrop();
}

bool DropToClimb::CanDrop() {
    Components::IMover* const mover = body_.mover();
    ClimbAbility* const climb = climb_.get();
    if (mover == nullptr || climb == nullptr) return false;
    const Vector3 r = mover->GetRelativeInput(actions().move);
    // The sphere starts out beyond the edge and sweeps back at the wall below it. With the
    // character at the origin and r = (0, 0, 1), the centre starts at (0, -0.1, 1) and moves
    // towards -z; its top is level with the character's position, so it passes under the walking
    // surface.
    const Vector3 from = transform().position() + Vector3::Down() * SphereCastRadius + r;
    const auto found = engine::PhysicsWorld::Of(engine()).SphereCast(from, SphereCastRadius, -r, kProbeLength, ClimbLayerMask,
                                                                       engine::QueryTriggerInteraction::Collide);
    if (!found) return false;
    hit_ = *found;
    if (const engine::Collider* collider = hit_.collider.get()) {
        if (const Climbing::Ledge* ledge = collider->gameObject().GetComponent<Climbing::Ledge>()) {
            // The dot product of two unit vectors exceeds 0.3 up to about 72 degrees apart, so a
            // grab point round a corner is passed over and the raw hit is kept.
            if (const engine::Transform* grab = ledge->GetClosestPoint(hit_.point);
                grab != nullptr && Vector3::Dot(grab->forward(), hit_.normal) > kGrabPointFacing) {
                hit_.point = grab->position();
                hit_.normal = grab->forward();
            }
        }
    }
    // hit_ has been overwritten by now even if this returns false, so it describes a usable edge
    // only after a true result.
    return climb->PositionFreeToClimb(hit_, hit_);
}

void DropToClimb::OnStartAbility() {
    Components::IMover* const mover = body_.mover();
    targetRotation_ = mover != nullptr ? mover->GetRotationFromDirection(hit_.normal) : transform().rotation();
    // Steps back from the edge onto the platform: with the edge at x = 2 and a normal of +x, the
    // default 0.5 gives x = 1.5. The height stays the character's own, so the blend is level.
    targetPosition_ = hit_.point - hit_.normal * DistanceOnLedgeToDrop;
    targetPosition_.y = transform().position().y;
    SetAnimationState(DropAnimationState, kFade);
    if (mover != nullptr) mover->StopRootMotion();
    if (Components::ICapsule* capsule = body_.capsule()) capsule->DisableCollision();
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
    setTransformOnStart_ = true;
    weightPosition_ = 0.0f;
    // A blend time of 0.1 s gives 10 per second, so a frame of 0.02 s adds 0.2 and the blend takes
    // five frames. A time of zero gives an infinite step, which finishes in one frame.
    positionStep_ = positionSmoothTime > 0.0f ? 1.0f / positionSmoothTime : engine::math::kInfinity;
}

void DropToClimb::UpdateAbility() {
    Components::IMover* const mover = body_.mover();
    if (mover == nullptr) return;
    if (setTransformOnStart_) {
        weightPosition_ = engine::math::MoveTowards(weightPosition_, 1.0f, positionStep_ * deltaTime());
        const float w = engine::math::Clamp01(weightPosition_);
        mover->SetPosition(Vector3::Lerp(startPosition_, targetPosition_, w));
        transform().SetRotation(engine::Quaternion::Slerp(startRotation_, targetRotation_, w));
        if (engine::math::Approximately(weightPosition_, 1.0f)) {
            mover->SetPosition(targetPosition_);
            transform().SetRotation(targetRotation_);
            setTransformOnStart_ = false;
        }
        // Root motion waits until the start pose is reached; applied earlier, it would be
        // overwritten by the interpolated position.
        return;
    }
    mover->ApplyRootMotion(Vector3::One(), true);
    engine::Animator* const anim = animator();
    if (anim == nullptr) {
        StopAbility();
        return;
    }
    // During the cross-fade the current state can still be the clip being left, whose time must
    // not end the drop.
    if (anim->IsInTransition(0)) return;
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    // Keeps only the fraction of the current loop: 1.3 becomes 0.3.
    const float t = engine::math::Clamp01(state.normalizedTime - std::floor(state.normalizedTime));
    ClimbAbility* const climb = climb_.get();
    // Requested only while no match is running, so a match in progress keeps its target.
    if (!anim->isMatchingTarget() && climb != nullptr)
        anim->MatchTarget(climb->GetCharacterPositionOnLedge(hit_, hit_), climb->GetCharacterRotationOnLedge(hit_),
                          engine::AvatarTarget::Root, {Vector3::One(), 1.0f}, kMatchStart, kMatchEnd);
    if (t > kMatchEnd) StopAbility();
}

// Undoes what the start changed on the mover and capsule, so collision returns however the ability
// ends.
void DropToClimb::OnStopAbility() {
    if (Components::IMover* mover = body_.mover()) mover->StopRootMotion();
    if (Components::ICapsule* capsule = body_.capsule()) capsule->EnableCollision();
    AbstractAbility::OnStopAbility();
}

}  // namespace Vellotrix::Abilities
