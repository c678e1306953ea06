/*
 * Keeps the swing aimed at the front of the base's intruder list and leaves for the lock state
 * once there is nobody to fight. Each update refreshes the enemy when due, checks that the fight
 * goes on, advances a running swing, and then handles the approach.
 */
#include "game/gameplay/bots/states/bot_attack_in_base_state.h"

#include <vector>

#include "engine/kernel/log.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_lock_base_state.h"

namespace Game01::Scripts::BotBehaviour {

// The refresh timer is not restarted here and keeps its value from the last stay; the enemy is
// picked at once regardless.
void BotAttackInBaseState::OnEnter() {
    swing_.ClearFlags();
    swing_.SetEnemy(FirstIntruder());
}

void BotAttackInBaseState::OnUpdate() {
    timeFindTarget_ -= control.DeltaTime();
    if (timeFindTarget_ <= 0.0f) {
        timeFindTarget_ = kFindTargetSeconds;
        swing_.SetEnemy(FirstIntruder());
    }
    const Warehouse::WarehouseControl* own = control.BaseControl();
    // The enemy can be null between two refreshes if its object has gone, so it is tested besides
    // the intruder list.
    if (own == nullptr || !own->HasIntruder() || swing_.enemy() == nullptr) {
        control.FSM().ChangeState<BotLockBaseState>();
        return;
    }
    if (swing_.isAttacking) {
        BotSwing::Landing landed = BotSwing::Landing::None;
        if (swing_.Swing(control, &landed)) BotMotion::CrossFadeToLocomotion(control);
        if (landed == BotSwing::Landing::OnPlayer) engine::log::Debug("hit");
    }
    // Also during a swing: while the cooldown runs the bot does not re-path, and its timer keeps
    // falling, so it re-paths in the first frame after the cooldown ends.
    swing_.destinationTimer -= control.DeltaTime();
    if (swing_.destinationTimer <= 0.0f && control.CooldownAttack() <= 0.0f) swing_.RepathAndTryToSwing(control);
}

// The list's order decides who is fought. The vector is local, but the returned pointer refers to
// the object itself.
engine::GameObject* BotAttackInBaseState::FirstIntruder() const {
    const Warehouse::WarehouseControl* own = control.BaseControl();
    if (own == nullptr) return nullptr;
    const std::vector<engine::GameObject*> inside = own->TargetInBase();
    return inside.empty() ? nullptr : inside.front();
}

}  // namespace Game01::Scripts::BotBehaviour
