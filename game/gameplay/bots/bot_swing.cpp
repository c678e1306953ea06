/*
 * Runs a bot's chase and melee swing against currentEnemy. Approach counts down to the next
 * repath, which also starts a swing when the enemy is close and the cooldown is over; Swing then
 * follows the attack animation and lands the blow at most once. The two flags link the halves:
 * isAttacking marks a swing in progress, and hasAttacked marks its blow as spent.
 */
#include "game/gameplay/bots/bot_swing.h"

#include "engine/animation/animator.h"
#include "engine/math/vector.h"
#include "game/character/core/player_input_controller.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"

namespace Game01::Scripts::BotBehaviour {

void BotSwing::Approach(BotControl& bot) {
    destinationTimer -= bot.DeltaTime();
    if (destinationTimer > 0.0f) return;
    RepathAndTryToSwing(bot);
}

void BotSwing::RepathAndTryToSwing(BotControl& bot) {
    // Restarted before the target check, so a lost enemy is looked at again only after a full
    // interval.
    destinationTimer = kRepathSeconds;
    const engine::GameObject* target = currentEnemy.get();
    if (target == nullptr) return;
    const engine::Vector3 position = target->transform().position();
    BotMotion::SetDestination(bot, position);
    // A carrying bot keeps following its enemy but does not swing.
    if (bot.IsCarry()) return;
    if (engine::Vector3::Distance(bot.Position(), position) >= kSwingRange || bot.CooldownAttack() > 0.0f) return;
    bot.ResetTimeAttack();
    BotMotion::PlayFromStart(bot, kAttackState);
    isAttacking = true;
}

bool BotSwing::Swing(BotControl& bot, Landing* landed) {
    if (landed != nullptr) *landed = Landing::None;
    const engine::Animator* animator = bot.Animator();
    if (animator == nullptr) {
        // Nothing can play the swing: it ends without landing.
        ClearFlags();
        return true;
    }
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // Until layer 0 reports the attack state, its time belongs to another animation and must not
    // be read as swing progress.
    if (!info.IsName(kAttackState)) return false;
    const float t = info.normalizedTime;
    if (!hasAttacked && t >= kHitWindowStart && t < kHitWindowEnd) {
        // Spent even if the enemy is gone, so later frames inside the window cannot land a second
        // blow.
        hasAttacked = true;
        if (engine::GameObject* target = currentEnemy.get()) {
            const Landing landing = LandOn(*target);
            if (landed != nullptr) *landed = landing;
        }
    }
    if (t < kSwingEnd) return false;
    ClearFlags();
    return true;
}

BotSwing::Landing BotSwing::LandOn(engine::GameObject& target) const {
    // The enemy may be a collider on a part of a character: the character is above it.
    if (auto* player = target.GetComponentInParent<Vellotrix::Controller::PlayerInputController>(true)) {
        player->OnHit();
        return Landing::OnPlayer;
    }
    // OnBot is reported even if the victim was already staggering and its Hit did nothing.
    if (auto* victim = target.GetComponentInParent<BotControl>(true)) {
        victim->Hit();
        return Landing::OnBot;
    }
    return Landing::None;
}

void BotSwing::ClearFlags() {
    isAttacking = false;
    hasAttacked = false;
}

}  // namespace Game01::Scripts::BotBehaviour
