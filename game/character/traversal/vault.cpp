/*
 * Finds an obstacle that can be vaulted and carries the character over it. ReadyToRun runs the
 * search, which stores the landing pose and control point that OnStartAbility and UpdateTween then
 * use, so a successful search must come before a start. The tween owns the position until its
 * weight reaches 1, after which root motion takes over. The clip, not the tween, decides when the
 * ability ends.
 */
#include "game/character/traversal/vault.h"

#include <optional>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"
#include "game/character/traversal/cast_debug.h"
#include "game/character/traversal/traversal_animation.h"
#include "game/character/traversal/traversal_probes.h"
#include "game/character/traversal/traversal_timeline.h"

namespace Vellotrix::Abilities {

using engine::Quaternion;
using engine::Vector3;

// Eases in and out symmetrically: a quarter of the way through, 0.18 of the path is done, and at
// three quarters 0.82.
engine::AnimationCurve Vault::DefaultMovementCurve() {
    engine::AnimationCurve curve;
    curve.keys = {{0.0f, 0.0f}, {0.25f, 0.18f}, {0.5f, 0.5f}, {0.75f, 0.82f}, {1.0f, 1.0f}};
    return curve;
}

Vector3 Vault::BezierLerp(Vector3 start, Vector3 end, Vector3 control, float t) {
    const float u = 1.0f - t;
    return start * (u * u) + control * (2.0f * t * u) + end * (t * t);
}

void Vault::Awake() {
    body_.Bind(gameObject(), "Vault", true);
    if (auto* debug = gameObject().GetComponent<Climbing::CastDebug>()) debug_ = engine::MakeHandle(*debug);
}

bool Vault::ReadyToRun() {
    if (body_.mover() == nullptr) return false;
    const engine::Vector2 move = actions().move;
    // Without move input the physics queries are skipped and no vault starts.
    if (move.x == 0.0f && move.y == 0.0f) return false;
    return FoundVault();
}

bool Vault::FoundVault() {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(engine());
    constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;
    constexpr std::uint32_t kAllLayers = ~0u;
    const Vector3 feet = transform().position();
    const Vector3 forward = transform().forward();
    const Vector3 ahead = feet + forward * capsuleCastDistance;

    // The capsule is cast backwards from ahead of the character, so it meets the far face, whose
    // normal points to the landing side. An obstacle reaching past the cast's start overlaps the
    // capsule there, and NearestHit drops that hit, so it is too deep to vault.
    const std::optional<engine::RaycastHit> far = Climbing::NearestHit(
        world.CapsuleCastAll(ahead + Vector3::Up() * capsuleCastRadius, ahead + Vector3::Up() * (maxVaultHeight - capsuleCastRadius),
                             capsuleCastRadius, -forward, capsuleCastDistance, vaultMask, kNoTriggers));
    if (!far) return false;

    // The sphere's underside starts exactly at maxVaultHeight: with the defaults its centre is 1.7
    // m above the feet and its bottom 1.5 m. Anything taller overlaps it at the start and is
    // dropped as a hit, which refuses the vault.
    const Vector3 from{far->point.x, feet.y + maxVaultHeight + capsuleCastRadius, far->point.z};
    const std::optional<engine::RaycastHit> top = Climbing::NearestHit(
        world.SphereCastAll(from, capsuleCastRadius, Vector3::Down(), maxVaultHeight, vaultMask, kNoTriggers));
    if (!top) return false;

    const Vector3 away = Climbing::Flattened(far->normal);
    Vector3 landing = far->point + away * distanceAfterVault;
    const std::optional<engine::RaycastHit> ground =
        Climbing::NearestHit(world.RaycastAll(landing, Vector3::Down(), kGroundRay, kAllLayers, kNoTriggers));
    // The ray starts at the height of the far-face hit and looks 2 m down on all layers, not just
    // the vault layer.
    landing.y = ground ? ground->point.y : feet.y;

    const Components::ICapsule* capsule = body_.capsule();
    const float radius = capsule != nullptr ? capsule->GetCapsuleRadius() : capsuleCastRadius;
    const Vector3 room = landing + Vector3::Up() * kLandingRoomHeight;
    if (world.CheckSphere(room, radius, kAllLayers, kNoTriggers)) return false;

    // Results are stored only once every check has passed, so a refused search leaves the earlier
    // ones untouched.
    targetPosition_ = landing;
    obstacleName_ = far->collider != nullptr ? far->collider->gameObject().name() : std::string();
    // A far-face normal with no horizontal part gives no direction to look in, so the current
    // rotation is kept.
    targetRotation_ = away == Vector3::Zero() ? transform().rotation() : Quaternion::LookRotation(away);
    // With feet and landing at height 0 and a top at 1 m, the control point is at 0.7 m and the
    // path peaks at 0.35 m. The path therefore cuts through the obstacle, which is why the
    // capsule's collision is off during the vault.
    tweenBezierPoint_ = top->point + Vector3::Down() * kControlPointDrop;
    if (Climbing::CastDebug* debug = debug_.get()) {
        debug->DrawSphere(top->point, capsuleCastRadius, engine::Color{0, 0, 1, 1}, kDebugSeconds);
        debug->DrawSphere(landing, 0.1f, engine::Color{0, 0, 1, 1}, kDebugSeconds);
    }
    return true;
}

void Vault::OnStartAbility() {
    if (engine::Animator* anim = animator()) anim->CrossFadeInFixedTime(vaultAnimationState, kFade, 0);
    if (Components::ICapsule* capsule = body_.capsule()) capsule->DisableCollision();
    currentTweenWeight_ = 0.0f;
    tweenStep_ = Vector3::Distance(transform().position(), targetPosition_) / vaultDuration;
    tweenStartPosition_ = transform().position();
    tweenStartRotation_ = transform().rotation();
    Climbing::RecordTraversal(*this, "vault", "start", obstacleName_);
}

void Vault::UpdateTween() {
    Components::IMover* const mover = body_.mover();
    if (mover == nullptr) return;
    mover->StopRootMotion();
    if (currentTweenWeight_ < 1.0f) {
        currentTweenWeight_ = engine::math::MoveTowards(currentTweenWeight_, 1.0f, tweenStep_ * deltaTime());
        // The same eased value drives position and rotation, so the turn finishes together with
        // the travel.
        const float d = movementCurve.Evaluate(currentTweenWeight_);
        mover->SetPosition(BezierLerp(tweenStartPosition_, targetPosition_, tweenBezierPoint_, d));
        transform().SetRotation(Quaternion::Slerp(tweenStartRotation_, targetRotation_, d));
    } else {
        mover->ApplyRootMotion(Vector3::One(), true);
    }
}

void Vault::UpdateAbility() {
    UpdateTween();
    // Naming the state keeps another clip's progress from ending the vault, and a running fade
    // never counts as finished.
    if (Climbing::TraversalAnimationFinished(animator(), vaultAnimationState)) StopAbility();
}

void Vault::OnStopAbility() {
    if (Components::IMover* mover = body_.mover()) mover->StopRootMotion();
    if (Components::ICapsule* capsule = body_.capsule()) capsule->EnableCollision();
    Climbing::RecordTraversal(*this, "vault", "stop", obstacleName_);
}

}  // namespace Vellotrix::Abilities
