/*
 * Sends the bot to its lock pad, and on each frame lets a missing base or an intruder end the trip
 * before arrival is looked at.
 */
#include "game/gameplay/bots/states/bot_lock_base_state.h"

#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_attack_in_base_state.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotLockBaseState::OnEnter() {
    if (const Warehouse::WarehouseControl* own = control.BaseControl())
        BotMotion::SetDestination(control, own->LockPosition());
    BotMotion::CrossFadeToLocomotion(control);
}

void BotLockBaseState::OnUpdate() {
    Warehouse::WarehouseControl* own = control.BaseControl();
    if (own == nullptr) {
        control.FSM().ChangeState<BotLocomotionState>();
        return;
    }
    if (own->HasIntruder()) {
        control.FSM().ChangeState<BotAttackInBaseState>();
        return;
    }
    if (!BotMotion::Arrived(control)) return;
    // Rolls the next lock time. Left at zero or below, it would send the wandering bot back here
    // as soon as the base opened.
    control.ResetTimeGolockBase();
    own->LockBase();
    control.FSM().ChangeState<BotLocomotionState>();
}

}  // namespace Game01::Scripts::BotBehaviour
