/*
 * Starts, drives and ends a run along a marked wall. FoundWall stores the chosen marker in a
 * handle, and the later steps read the wall from it, checking each time that it is still there.
 * OnStartAbility fixes the start and target poses, and UpdateAbility blends between them before it
 * begins to watch the clip. Gravity is off from start to stop.
 */
#include "game/character/traversal/wall_run.h"

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"
#include "game/character/traversal/traversal_animation.h"
#include "game/character/traversal/traversal_probes.h"
#include "game/character/traversal/traversal_timeline.h"

namespace Vellotrix::Abilities {

using engine::Quaternion;
using engine::Vector3;

void WallRun::Awake() { body_.Bind(gameObject(), "WallRun", true); }

bool WallRun::ReadyToRun() {
    const Components::IMover* mover = body_.mover();
    // The cheap mover checks come before the overlap query. A rise of exactly kMinRiseSpeed is not
    // enough.
    if (mover == nullptr || mover->IsGrounded() || mover->GetVelocity().y <= kMinRiseSpeed) return false;
    return FoundWall();
}

// Overlaps the character's own capsule volume with the wall-run mask, counting triggers because
// marker volumes can be triggers. The first marker that passes both direction tests wins, with no
// comparison of distances.
bool WallRun::FoundWall() {
    const Components::ICapsule* capsule = body_.capsule();
    if (capsule == nullptr) return false;
    const float r = capsule->GetCapsuleRadius();
    const Vector3 feet = transform().position();
    const Vector3 forward = transform().forward();
    for (engine::Collider* collider :
         engine::PhysicsWorld::Of(engine()).OverlapCapsule(feet + Vector3::Up() * r, feet + Vector3::Up() * (capsule->GetCapsuleHeight() - r),
                                                           r, wallRunMask, engine::QueryTriggerInteraction::Collide)) {
        auto* marker = collider->gameObject().GetComponent<Climbing::WallRunTrigger>();
        if (marker == nullptr) continue;
        // For unit vectors 0.5 is 60 degrees from the wall's normal, and that angle itself is
        // already refused.
        if (Vector3::Dot(marker->WallContact().forward(), forward) >= kFacingAway) continue;
        if (Vector3::Dot(marker->WallMoveDirection(), forward) <= kAlongRun) continue;
        wall_ = engine::MakeHandle(*marker);
        return true;
    }
    return false;
}

void WallRun::OnStartAbility() {
    weight_ = 0.0f;
    // Weight gained per second: 0.1 s gives 10, so a frame of 1/60 s adds about 0.167 and the
    // approach takes about six frames.
    step_ = 1.0f / smoothnessTime;
    startPos_ = transform().position();
    startRot_ = transform().rotation();
    if (const Climbing::WallRunTrigger* marker = wall_.get()) {
        const engine::Transform& contact = marker->WallContact();
        targetPos_ = contact.position() + contact.forward() * offsetFromWall;
        // Only x and z come from the contact point; taking its height too would lift or drop the
        // runner.
        targetPos_.y = startPos_.y;
        const Vector3 run = Climbing::Flattened(marker->WallMoveDirection());
        // A run direction with no horizontal part cannot be faced, so the starting rotation stays.
        targetRot_ = run == Vector3::Zero() ? startRot_ : Quaternion::LookRotation(run);
    } else {
        targetPos_ = startPos_;
        targetRot_ = startRot_;
    }
    if (Components::IMover* mover = body_.mover()) mover->DisableGravity();
    if (engine::Animator* anim = animator()) {
        anim->CrossFadeInFixedTime(wallRunAnimState, kFade, 0);
        // Written for both sides, so a left wall clears the value a right wall left behind.
        if (const Climbing::WallRunTrigger* marker = wall_.get()) anim->SetBool(mirrorBoolParameter, marker->IsRightMove());
    }
    Climbing::RecordTraversal(*this, "wall_run", "start", WallName());
}

void WallRun::UpdateAbility() {
    Components::IMover* const mover = body_.mover();
    const Climbing::WallRunTrigger* const marker = wall_.get();
    // A marker that disappears during the run ends it, since both direction and target depend on
    // it.
    if (mover == nullptr || marker == nullptr) {
        StopAbility();
        return;
    }
    mover->Move(marker->WallMoveDirection() * wallRunSpeed);
    if (weight_ < 1.0f) {
        weight_ = engine::math::MoveTowards(weight_, 1.0f, step_ * deltaTime());
        mover->SetPosition(Vector3::Lerp(startPos_, targetPos_, weight_));
        transform().SetRotation(Quaternion::Slerp(startRot_, targetRot_, weight_));
        // The finish test names no state and reads whatever layer 0 is playing. Leaving here keeps
        // it from being asked before the approach is complete.
        return;
    }
    if (Climbing::TraversalAnimationFinished(animator())) StopAbility();
}

void WallRun::OnStopAbility() {
    if (Components::IMover* mover = body_.mover()) mover->EnableGravity();
    Climbing::RecordTraversal(*this, "wall_run", "stop", WallName());
}

// Gives an empty name once the marker is gone, so the stop can still be recorded.
std::string WallRun::WallName() const {
    const Climbing::WallRunTrigger* marker = wall_.get();
    return marker != nullptr ? marker->gameObject().name() : std::string();
}

}  // namespace Vellotrix::Abilities
