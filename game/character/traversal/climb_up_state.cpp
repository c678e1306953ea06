#include <string>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/physics/physics_world.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/climb_state_context.h"

namespace Vellotrix::Climbing {

namespace {
// How far below the probe the downward sweep looks, beyond minHeight.
constexpr float kExtraDrop = 1.0f;
// The body test's spheres stand this far inside the free height at both ends.
constexpr float kBodyMargin = 0.1f;
}  // namespace

void ClimbUpState::Idle(ClimbStateContext& context) {
    if (!hasClimb_) context.SetState(context.Idle);
}

void ClimbUpState::EnterState(ClimbStateContext& context) {
    hasClimb_ = FreeToClimb(context);
    if (!hasClimb_) {
        context.SetState(context.Idle);
        return;
    }
    engine::Animator* const animator = context.animator;
    const bool hangingFree = animator != nullptr && animator->GetFloat("HangWeight") > kHangingFreeWeight;
    const std::string& climbState = hangingFree ? hangClimbUpState : braceClimbUpState;
    if (animator != nullptr) animator->CrossFadeInFixedTime(climbState, kFade);
    const std::string waitState = climbState.find("Hang") != std::string::npos ? kHangClimbEndState : climbState;
    if (context.climb != nullptr) {
        context.climb->FinishAfterAnimation(waitState, targetPos_, context.transform->rotation(), endTime);
        context.climb->RecordClimbUp();
    }
}

void ClimbUpState::ExitState(ClimbStateContext&) { hasClimb_ = false; }

bool ClimbUpState::FreeToClimb(ClimbStateContext& context) {
    // The frame after the ledge was lost the context holds the zero top hit: its point is the world
    // origin, and the room found there is not on any ledge.
    if (context.transform == nullptr || context.topHit.collider.get() == nullptr) return false;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(context.transform->gameObject().engine());
    constexpr auto kIgnore = engine::QueryTriggerInteraction::Ignore;
    const engine::Vector3 up = engine::Vector3::Up();
    const engine::Vector3 probe = context.topHit.point + context.transform->forward() * horizontalOffset + up * minHeight;
    const auto landing =
        physics.SphereCast(probe, sphereRadius, engine::Vector3::Down(), minHeight + kExtraDrop, GroundLayers, kIgnore);
    if (!landing) return false;
    const engine::Vector3 land = landing->point;
    if (physics.SphereCast(land, sphereRadius, up, minHeight, GroundLayers, kIgnore)) return false;
    if (physics.CheckCapsule(land + up * (sphereRadius + kBodyMargin), land + up * (minHeight - sphereRadius - kBodyMargin),
                             sphereRadius, GroundLayers, kIgnore))
        return false;
    targetPos_ = land;
    return true;
}

}  // namespace Vellotrix::Climbing
