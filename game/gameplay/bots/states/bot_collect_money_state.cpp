/*
 * Walks the bot between the slots in use in its own base, taking the next one on each arrival. The
 * slots are listed once on entry, so ones filled later are not part of this round. A steal can
 * interrupt the walk through the subscription held from entry to exit.
 */
#include "game/gameplay/bots/states/bot_collect_money_state.h"

#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotCollectMoneyState::OnEnter() {
    steal_.Subscribe([this](const std::any& payload) { OnSteal(payload); });
    indexDestination_ = 0;
    slotsInUse_.clear();
    // Kept as handles because a slot may leave the scene during the walk.
    if (const Warehouse::WarehouseControl* own = control.BaseControl())
        for (Warehouse::WarehouseSlot* slot : own->GetSlotsInUse()) slotsInUse_.push_back(engine::MakeHandle(slot));
    // With no base or no slot in use nothing is set up, and the next update returns to wandering.
    if (slotsInUse_.empty()) return;
    SetDestinationTo(0);
    // The index names the slot to head for next, one ahead of the current destination.
    indexDestination_ = 1;
}

void BotCollectMoneyState::OnUpdate() {
    if (slotsInUse_.empty() || static_cast<std::size_t>(indexDestination_) >= slotsInUse_.size()) {
        control.FSM().ChangeState<BotLocomotionState>();
        return;
    }
    if (!BotMotion::Arrived(control)) return;
    SetDestinationTo(static_cast<std::size_t>(indexDestination_));
    ++indexDestination_;
}

// Runs on every way out, so a round cut short by a steal resets the collecting time too.
void BotCollectMoneyState::OnExit() {
    steal_.Unsubscribe();
    control.ResetTimeCollectMoney();
}

// `index` must be below the list's size. For a slot that has gone, the earlier destination stays
// in force.
void BotCollectMoneyState::SetDestinationTo(std::size_t index) {
    // A slot gone from the scene is passed by.
    if (const Warehouse::WarehouseSlot* slot = slotsInUse_[index].get())
        BotMotion::SetDestination(control, slot->transform().position());
}

void BotCollectMoneyState::OnSteal(const std::any& payload) {
    if (!control.FSM().IsCurrentState<BotCollectMoneyState>()) return;
    ChaseThiefOfOwnFigure(control, payload);
}

}  // namespace Game01::Scripts::BotBehaviour
