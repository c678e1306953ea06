/*
 * Pursues the one thief taken from the control on entry, without picking another during the chase.
 * Whether that thief still carries is checked before anything else in each update, even mid-swing.
 */
#include "game/gameplay/bots/states/bot_attack_thief_state.h"

#include "engine/kernel/log.h"
#include "game/gameplay/bases/base/base_occupant.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/states/bot_lock_base_state.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotAttackThiefState::OnEnter() {
    engine::GameObject* thief = control.TargetThief();
    if (thief == nullptr) {
        control.FSM().ChangeState<BotLocomotionState>();
        // The change has already run, so going on would set up a swing for a state that was left.
        return;
    }
    engine::log::Debug("Steal");
    swing_.SetEnemy(thief);
    swing_.ClearFlags();
}

void BotAttackThiefState::OnUpdate() {
    if (!ThiefStillCarries(swing_.enemy())) {
        control.FSM().ChangeState<BotLockBaseState>();
        return;
    }
    if (!swing_.isAttacking) swing_.Approach(control);
    // A second test and not an else: a swing begun by Approach just above gets its first frame in
    // this same update.
    if (swing_.isAttacking && swing_.Swing(control)) {
        control.StopGetFigure();
        control.FSM().ChangeState<BotLockBaseState>();
    }
}

// Only a part that reports not carrying ends the chase; an object with neither part counts as
// carrying.
bool BotAttackThiefState::ThiefStillCarries(const engine::GameObject* thief) {
    if (thief == nullptr) return false;
    if (const BotControl* bot = thief->GetComponent<BotControl>(); bot != nullptr && !bot->IsCarry()) return false;
    // The player's control is the base's player occupant.
    if (const auto* player = thief->GetComponent<Warehouse::PlayerOccupant>(); player != nullptr && !player->IsCarry())
        return false;
    return true;
}

}  // namespace Game01::Scripts::BotBehaviour
