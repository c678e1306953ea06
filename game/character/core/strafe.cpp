/*
 * Moves the body by the stick with the mover's own turning switched off, takes the yaw from the
 * camera instead, and asks to stop once the button or the ground is lost.
 */
#include "game/character/core/strafe.h"

namespace Vellotrix::Abilities {

namespace {
constexpr float kStrafeFade = 0.1f;
}

void Strafe::Awake() { body_.Bind(gameObject(), "Strafe", false); }

bool Strafe::ReadyToRun() { return body_.grounded() && actions().zoom; }

void Strafe::OnStartAbility() { SetAnimationState(strafeAnimState, kStrafeFade); }

void Strafe::UpdateAbility() {
    const engine::Vector2 input = actions().move;
    body_.mover()->Move(input, strafeWalkSpeed, false);
    transform().SetRotation(engine::Quaternion::Euler(0.0f, camera_.Yaw(engine()), 0.0f));
    if (engine::Animator* const anim = animator()) {
        // Damped floats stand still over a zero frame time.
        anim->SetFloat(horizontalAnimFloat, input.x, kBlendDamping, deltaTime());
        anim->SetFloat(verticalAnimFloat, input.y, kBlendDamping, deltaTime());
    }
    // Tested last, so the frame that loses either one still moves the body.
    if (!actions().zoom || !body_.grounded()) StopAbility();
}

}  // namespace Vellotrix::Abilities
