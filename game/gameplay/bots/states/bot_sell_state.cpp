/*
 * Brings a bot with a full base to its sell point for one sale, testing before each step that the
 * sale is still allowed.
 */
#include "game/gameplay/bots/states/bot_sell_state.h"

#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotSellState::OnEnter() {
    BotMotion::CrossFadeToLocomotion(control);
    BotMotion::SetSpeedParameter(control, 1.0f);
}

void BotSellState::OnUpdate() {
    Warehouse::WarehouseControl* own = control.BaseControl();
    if (own == nullptr || !own->IsFullSlot() || own->HasSlotStolen()) {
        control.FSM().ChangeState<BotLocomotionState>();
        return;
    }
    // Measured between the two positions and not along the agent's path, so a bot that is already
    // this close sells without walking.
    if (engine::Vector3::Distance(control.Position(), own->SellPos()) <= kSellDistance) {
        own->SellFigureLessValue();
        return;
    }
    destinationTimer_ -= control.DeltaTime();
    if (destinationTimer_ > 0.0f) return;
    BotMotion::SetDestination(control, own->SellPos());
    destinationTimer_ = kRepathSeconds;
}

}  // namespace Game01::Scripts::BotBehaviour
