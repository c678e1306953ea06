/*
 * Plays the hit reaction as an ability: readiness reads the hit flag in the shared action record,
 * the start clears it, and updates count time until the ability stops itself. The start also
 * stores the current yaw, which later updates turn back toward. Awake binds the body through which
 * updates reach the mover.
 */
#include "game/gameplay/player/combat/player_hit.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/math/quaternion.h"
#include "game/app/audio/master_audio.h"
#include "game/app/tracking/game_tracking.h"
#include "game/gameplay/player/core/player_custom_control.h"

namespace Game01::Scripts::Player {

namespace {

// Normalised linear interpolation of rotations, along the shorter arc.
engine::Quaternion Nlerp(engine::Quaternion from, engine::Quaternion to, float t) {
    // A quaternion and its negation are the same rotation, so a negative dot product means the
    // blend would take the long way round.
    if (engine::Quaternion::Dot(from, to) < 0.0f) to = engine::Quaternion{-to.x, -to.y, -to.z, -to.w};
    const engine::Quaternion blend{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                   from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t};
    const float length = std::sqrt(engine::Quaternion::Dot(blend, blend));
    // A blend with almost no length cannot be normalised; returning the target avoids dividing by
    // zero.
    if (length < 1e-6f) return to;
    return engine::Quaternion{blend.x / length, blend.y / length, blend.z / length, blend.w / length};
}

}  // namespace

void PlayerHit::Awake() { body_.Bind(gameObject(), "PlayerHit", false); }

bool PlayerHit::ReadyToRun() { return actions().hit; }

void PlayerHit::OnStartAbility() {
    // Left set, the flag would start another stagger as soon as this one ended.
    actions().hit = false;
    if (Manager::MasterAudio* audio = Manager::MasterAudio::Global.get()) audio->PlaySFX(Manager::SFXType::Slap);
    Manager::GameTracking::Global().GetDamage();
    // The figure is back in the victim's slot at the start of the stagger, not at its end.
    if (PlayerCustomControl* control = gameObject().GetComponent<PlayerCustomControl>(); control != nullptr && control->IsCarry())
        control->StopCarry();
    timeHit = 0.0f;
    if (engine::Animator* anim = animator()) anim->Play(kHitState, 0, 0.0f);
    _targetRotation = transform().eulerAngles().y;
}

void PlayerHit::UpdateAbility() {
    const engine::Vector3 forward = transform().forward();
    if (Vellotrix::Components::IMover* mover = body_.mover()) mover->Move(engine::Vector2{forward.x, forward.y}, 0.0f, true);
    // The pull is per frame, not per second: 10 degrees off becomes about 9 after one frame and
    // 8.1 after two. Pitch and roll are drawn toward zero as well.
    transform().SetRotation(Nlerp(transform().rotation(), engine::Quaternion::Euler(0.0f, _targetRotation, 0.0f), kFacingPull));
    timeHit += deltaTime();
    if (timeHit >= kStaggerSeconds) StopAbility();
}

}  // namespace Game01::Scripts::Player
