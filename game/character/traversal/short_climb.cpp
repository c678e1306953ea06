/*
 * Finds a low obstacle ahead of an airborne character and plays the clip that carries it on top.
 * HasShortClimb stores the hit that MatchPosition turns into a landing place, so a successful
 * search has to precede the run. OnStartAbility hands movement to the clip, UpdateAbility requests
 * the match once and ends the run, and OnStopAbility gives collision and gravity back.
 */
#include "game/character/traversal/short_climb.h"

#include <optional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"
#include "game/character/traversal/cast_debug.h"
#include "game/character/traversal/traversal_animation.h"
#include "game/character/traversal/traversal_probes.h"
#include "game/character/traversal/traversal_timeline.h"

namespace Vellotrix::Abilities {

using engine::Vector3;

void ShortClimb::Awake() {
    body_.Bind(gameObject(), "ShortClimb", true);
    if (auto* debug = gameObject().GetComponent<Climbing::CastDebug>()) debug_ = engine::MakeHandle(*debug);
}

bool ShortClimb::ReadyToRun() { return body_.mover() != nullptr && !body_.grounded() && HasShortClimb(); }

bool ShortClimb::HasShortClimb() {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(engine());
    constexpr auto kTriggers = engine::QueryTriggerInteraction::Collide;
    const Vector3 feet = transform().position();
    const Vector3 forward = transform().forward();
    // Rejects most empty surroundings before the two sweeps. By default the sphere reaches from
    // the feet to 1.5 m above them.
    if (!world.CheckSphere(feet + Vector3::Up() * overlapRadius, overlapRadius, shortClimbMask, kTriggers)) return false;

    // The capsule's underside lies at minClimbHeight and its top at capsuleCastHeight. By default
    // the end centres are at 0.7 m and 0.8 m with radius 0.2 m, covering 0.5 m to 1.0 m above the
    // feet.
    const std::optional<engine::RaycastHit> wall = Climbing::NearestHit(world.CapsuleCastAll(
        feet + Vector3::Up() * (minClimbHeight + capsuleCastRadius), feet + Vector3::Up() * (capsuleCastHeight - capsuleCastRadius),
        capsuleCastRadius, forward, overlapRadius, shortClimbMask, kTriggers));
    if (!wall) return false;

    // One radius above maxClimbHeight puts the sphere's underside at 1.5 m by default. The 1.0 m
    // sweep down leaves it at 0.5 m, which is how the two height limits are enforced.
    const Vector3 from{wall->point.x, feet.y + maxClimbHeight + capsuleCastRadius, wall->point.z};
    const std::optional<engine::RaycastHit> top = Climbing::NearestHit(world.SphereCastAll(
        from, capsuleCastRadius, Vector3::Down(), maxClimbHeight - minClimbHeight, shortClimbMask, kTriggers));
    if (!top) return false;

    targetHit_ = *top;
    targetName_ = top->collider != nullptr ? top->collider->gameObject().name() : std::string();
    // MatchPosition needs the horizontal direction out of the wall, which the surface met from
    // above does not give.
    targetHit_.normal = Climbing::Flattened(wall->normal);
    if (Climbing::CastDebug* debug = debug_.get()) debug->DrawSphere(targetHit_.point, 0.1f, engine::Color{0, 1, 0, 1}, kDebugSeconds);
    return true;
}

Vector3 ShortClimb::MatchPosition() const {
    const Components::ICapsule* capsule = body_.capsule();
    const float radius = capsule != nullptr ? capsule->GetCapsuleRadius() : 0.0f;
    // Going against the outward normal leads over the obstacle: radius 0.3 moves the target 0.15 m
    // in. Without a capsule it is the hit point itself.
    return targetHit_.point - targetHit_.normal * (radius * 0.5f);
}

void ShortClimb::OnStartAbility() {
    if (Components::ICapsule* capsule = body_.capsule()) capsule->DisableCollision();
    if (Components::IMover* mover = body_.mover()) {
        mover->DisableGravity();
        mover->ApplyRootMotion(Vector3::One(), false);
        mover->StopMovement();
    }
    if (engine::Animator* anim = animator()) anim->CrossFadeInFixedTime(shortClimbAnimState, kFade, 0);
    hasMatchTarget_ = false;
    Climbing::RecordTraversal(*this, "short_climb", "start", targetName_);
}

void ShortClimb::UpdateAbility() {
    engine::Animator* const anim = animator();
    const float fraction = Climbing::TraversalAnimationFraction(anim, shortClimbAnimState);
    // A negative fraction means there is nothing to steer yet. The lines below use anim unchecked
    // and depend on this return.
    if (fraction < 0.0f) return;
    // One request per run, and not while an earlier match is still active.
    if (!hasMatchTarget_ && !anim->isMatchingTarget()) {
        const Vector3 target = MatchPosition();
        anim->MatchTarget(target, transform().rotation(), engine::AvatarTarget::Root, {Vector3::One(), 0.0f}, kMatchStart,
                          kMatchEnd);
        hasMatchTarget_ = true;
        if (Climbing::CastDebug* debug = debug_.get()) {
            const float radius = body_.capsule() != nullptr ? body_.capsule()->GetCapsuleRadius() : 0.3f;
            debug->DrawCapsule(target + Vector3::Up() * radius, target + Vector3::Up() * 1.5f, radius,
                               engine::Color{0, 1, 0, 1}, kDebugSeconds);
            debug->DrawLabel("Short Climb: target position", target, engine::Color{0, 1, 0, 1}, kDebugSeconds);
        }
    }
    if (fraction > Climbing::kTraversalFinished) StopAbility();
}

// Undoes each switch made in OnStartAbility; one left out would stay in force after the climb.
void ShortClimb::OnStopAbility() {
    if (Components::ICapsule* capsule = body_.capsule()) capsule->EnableCollision();
    if (Components::IMover* mover = body_.mover()) {
        mover->EnableGravity();
        mover->StopRootMotion();
        mover->StopMovement();
    }
    Climbing::RecordTraversal(*this, "short_climb", "stop", targetName_);
}

}  // namespace Vellotrix::Abilities
