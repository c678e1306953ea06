/*
 * Shortens the capsule and walks the character slowly until the button is released with room
 * overhead. Awake records the standing size that CeilingAbove later compares with, the start sets
 * the short capsule, and OnStopAbility resets it.
 */
#include "game/character/core/crouch.h"

namespace Vellotrix::Abilities {

namespace {
constexpr float kCrouchFade = 0.25f;
}

void Crouch::Awake() {
    body_.Bind(gameObject(), "Crouch", true);
    if (const Components::ICapsule* const capsule = body_.capsule()) {
        // Read before a crouch shrinks the capsule; a height taken during one would make low
        // ceilings look high enough.
        standingHeight_ = capsule->GetCapsuleHeight();
        standingRadius_ = capsule->GetCapsuleRadius();
    }
}

bool Crouch::CeilingAbove() {
    const CeilingProbe probe{standingRadius_, standingHeight_, capsuleHeightOnCrouch, obstaclesMask};
    return probe.Blocked(engine(), transform().position());
}

bool Crouch::ReadyToRun() {
    if (body_.mover() == nullptr || body_.capsule() == nullptr) return false;
    // The button needs ground underfoot, but a low ceiling starts the crouch even in the air.
    return CeilingAbove() || (body_.grounded() && actions().crouch);
}

void Crouch::OnStartAbility() {
    Components::ICapsule& capsule = *body_.capsule();
    capsule.SetCapsuleSize(capsuleHeightOnCrouch, capsule.GetCapsuleRadius());
    // With gravity on only the horizontal part counts: the crouch starts standing still.
    body_.mover()->Move(engine::Vector3{0.0f, 0.5f, 0.0f});
    SetAnimationState("Crouch", kCrouchFade);
}

void Crouch::UpdateAbility() {
    body_.mover()->Move(actions().move, speed, true);
    if (!actions().crouch && !CeilingAbove()) StopAbility();
}

void Crouch::OnStopAbility() {
    if (Components::ICapsule* const capsule = body_.capsule()) capsule->ResetCapsuleSize();
}

}  // namespace Vellotrix::Abilities
