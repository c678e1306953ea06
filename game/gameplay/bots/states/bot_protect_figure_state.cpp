/*
 * Keeps the bot near its figure and decides each frame whether the escort goes on, turns into a
 * fight or a take-back, or ends. The figure's state and the base it belongs to make that choice.
 * Two countdowns share the escort itself, with the enemy search going first, and neither is reset
 * on entry.
 */
#include "game/gameplay/bots/states/bot_protect_figure_state.h"

#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_attack_state.h"
#include "game/gameplay/bots/states/bot_buy_state.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotProtectFigureState::OnEnter() {
    BotMotion::CrossFadeToLocomotion(control);
    BotMotion::SetSpeedParameter(control, 1.0f);
}

void BotProtectFigureState::OnUpdate() {
    const Figure::FigureControl* figure = control.FigTarget();
    // Gone, or home: the escort is over.
    if (figure == nullptr || figure->GetFigureState() == Figure::FigureState::InWarehouse) {
        GiveUp();
        return;
    }
    const Warehouse::WarehouseControl* own = control.BaseControl();
    if (own != nullptr && figure->GetWarehouseControl() == own) {
        findEnemyTimer_ -= control.DeltaTime();
        if (findEnemyTimer_ <= 0.0f) {
            // A search frame ends below even when no attack starts, so the destination countdown
            // stands still for that frame.
            findEnemyTimer_ = kFindEnemySeconds;
            if (control.FindNearestTarget() != nullptr && control.CooldownAttack() <= 0.0f)
                control.FSM().ChangeState<BotAttackState>();
            return;
        }
        destinationTimer_ -= control.DeltaTime();
        if (destinationTimer_ <= 0.0f || BotMotion::RemainingDistance(control) <= kArriveDistance) {
            BotMotion::SetDestination(control, BotMotion::RandomPointAround(control, figure->transform().position(), kEscortRadius));
            destinationTimer_ = kRepathSeconds;
        }
        return;
    }
    // Taken by someone else on its way.
    if (control.CountTakebackFigure() > 0) {
        control.FSM().ChangeState<BotBuyState>();
        return;
    }
    GiveUp();
}

void BotProtectFigureState::GiveUp() {
    // The purchase is dropped before the state changes; if it stayed pending, wandering would go
    // straight back to buying.
    control.StopGetFigure();
    control.FSM().ChangeState<BotLocomotionState>();
}

}  // namespace Game01::Scripts::BotBehaviour
