/*
 * Starting a roll shortens the capsule and fixes a direction and a yaw; each update then moves
 * along that direction while the body turns toward the yaw, and stopping gives the capsule its
 * size back. The stick is read at the start alone, so it cannot steer a roll under way.
 */
#include "game/character/core/roll.h"

#include "game/character/core/basic_move_constants.h"
#include "game/character/core/walk_easing.h"

namespace Vellotrix::Abilities {

namespace {
constexpr float kRollFade = 0.1f;
}

void Roll::Awake() { body_.Bind(gameObject(), "Roll", true); }

bool Roll::ReadyToRun() {
    return body_.capsule() != nullptr && actions().roll && body_.grounded();
}

void Roll::OnStartAbility() {
    SetAnimationState("Roll", kRollFade);
    Components::ICapsule& capsule = *body_.capsule();
    capsule.SetCapsuleSize(capsuleHeightOnRoll, capsule.GetCapsuleRadius());
    rollDirection_ = transform().forward();
    targetYaw_ = transform().eulerAngles().y;
    const engine::Vector2 input = actions().move;
    if (input.SqrMagnitude() >= kNoStickSquared) {
        targetYaw_ = Components::WalkEasing::HeadingOf(input, camera_.Yaw(engine()));
        rollDirection_ = Components::WalkEasing::DirectionOf(targetYaw_);
    }
    rollDirection_ = rollDirection_.Normalized();
}

void Roll::UpdateAbility() {
    body_.mover()->Move(rollDirection_ * rollSpeed);
    // A tenth of the way each frame; nothing turns in a paused frame.
    if (deltaTime() > 0.0f)
        transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(),
                                                          engine::Quaternion::Euler(0.0f, targetYaw_, 0.0f), kTurnShare));
    const engine::Animator* const anim = animator();
    // Without an animator there is no clip to wait for, so the stop is asked for at once. A fade
    // is waited out first.
    if (anim == nullptr || (!anim->IsInTransition(0) && anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= kRollEnd))
        StopAbility();
}

void Roll::OnStopAbility() {
    // The reset sits here because a takeover by another ability also ends the roll.
    if (Components::ICapsule* const capsule = body_.capsule()) capsule->ResetCapsuleSize();
}

}  // namespace Vellotrix::Abilities
