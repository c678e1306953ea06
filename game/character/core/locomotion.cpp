/*
 * Drives the ordinary ground walk: the start fades into the grounded animation, and each update
 * passes the stick and a speed chosen from the walk flag to the mover. Easing, turning and gravity
 * are left to the mover.
 */
#include "game/character/core/locomotion.h"

#include "game/character/core/basic_move_constants.h"

namespace Vellotrix::Abilities {

namespace {
constexpr float kGroundedFade = 0.25f;
constexpr float kStandingStick = 0.1f;
constexpr int kUpperBodyLayer = 1;
}  // namespace

void Locomotion::Awake() { body_.Bind(gameObject(), "Locomotion", false); }

bool Locomotion::ReadyToRun() { return body_.grounded(); }

void Locomotion::OnStartAbility() {
    SetAnimationState(groundedAnimBlendState, kGroundedFade);
    if (engine::Animator* const anim = animator()) {
        anim->Play("Locomotion", kUpperBodyLayer);
        // Clears a speed left from an earlier move, so that a character standing still does not
        // enter the blend already walking.
        if (actions().move.Magnitude() < kStandingStick) anim->SetFloat("Speed", 0.0f);
    }
}

float Locomotion::CurrentTargetSpeed() const {
    const bool walkHeld = actions().walk;
    float speed = sprintSpeed;
    switch (movementByKey) {
        case MovementStyle::HoldToWalk: speed = walkHeld ? walkSpeed : sprintSpeed; break;
        case MovementStyle::HoldToRun: speed = walkHeld ? sprintSpeed : walkSpeed; break;
        case MovementStyle::DoNothing: speed = sprintSpeed; break;
    }
    // Carrying scales whichever speed was chosen, so it slows walking and sprinting in the same
    // proportion.
    return actions().IsCarry ? speed * kCarrySpeedFactor : speed;
}

void Locomotion::UpdateAbility() {
    if (Components::IMover* const mover = body_.mover()) mover->Move(actions().move, CurrentTargetSpeed(), true);
}

}  // namespace Vellotrix::Abilities
