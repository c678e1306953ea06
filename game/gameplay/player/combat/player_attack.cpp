#include "game/gameplay/player/combat/player_attack.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/app/audio/master_audio.h"
#include "game/app/tracking/game_tracking.h"
#include "game/gameplay/bots/bot_control.h"

namespace Game01::Scripts::Player {

void PlayerAttack::Awake() { body_.Bind(gameObject(), "PlayerAttack", false); }

bool PlayerAttack::ReadyToRun() { return actions().attack && body_.grounded() && !actions().IsCarry; }

void PlayerAttack::OnStartAbility() {
    Manager::GameTracking::Global().Attack();
    _hasAttacked = false;
    if (engine::Animator* anim = animator()) anim->Play(kAttackState, kUpperBodyLayer, 0.0f);
}

void PlayerAttack::UpdateAbility() {
    if (Vellotrix::Components::IMover* mover = body_.mover()) mover->Move(actions().move, kWalkSpeed, true);
    const engine::Animator* anim = animator();
    if (anim == nullptr || anim->layerCount() <= kUpperBodyLayer) {
        // Nothing can time the swing: it ends without a hit.
        if (!reportedNoUpperLayer_)
            engine::log::Warning("PlayerAttack '" + name() + "': no upper-body animator layer; the slap hits nothing");
        reportedNoUpperLayer_ = true;
        StopAbility();
        return;
    }
    // The state's name is not tested: in the first frame the layer may still report the state
    // it played before "Attack", which the stop guard of the first 0.1 s covers.
    const float t = anim->GetCurrentAnimatorStateInfo(kUpperBodyLayer).normalizedTime;
    if (!_hasAttacked && t >= kHitWindowStart && t < kHitWindowEnd) {
        Attack();
        _hasAttacked = true;
    }
    if (t >= kSwingEnd) {
        _hasAttacked = false;
        StopAbility();
    }
}

int PlayerAttack::Attack() {
    const engine::Vector3 position = transform().position();
    const engine::Vector3 forward = transform().forward();
    const std::vector<engine::Collider*> found = engine::PhysicsWorld::Of(engine()).OverlapSphere(
        position + engine::Vector3::Up() * kHitHeight, attackRange, botLayer, engine::QueryTriggerInteraction::Collide);
    int hits = 0;
    for (engine::Collider* collider : found) {
        engine::GameObject& object = collider->gameObject();
        engine::Vector3 direction = (object.transform().position() - position).Normalized();
        // Flattened without normalising again: a bot straight above or below counts as in front.
        direction.y = 0.0f;
        if (engine::Vector3::Angle(direction, forward) > attackAngle * 0.5f) continue;
        BotControl* bot = object.GetComponent<BotControl>();
        if (bot == nullptr) continue;
        Manager::GameTracking::Global().AttackBot();
        bot->Hit();
        if (Manager::MasterAudio* audio = Manager::MasterAudio::Global.get()) audio->PlaySFX(Manager::SFXType::Slap);
        ++hits;
    }
    return hits;
}

}  // namespace Game01::Scripts::Player
