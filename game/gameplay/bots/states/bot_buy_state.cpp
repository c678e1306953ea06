/*
 * Walks to the chosen figure, buys it when close enough, and then either escorts it or lets go of
 * it. The figure's state is read again in each update, since it may change hands while the bot is
 * on its way. A steal subscription lives from entry to exit and can cut the purchase short.
 */
#include "game/gameplay/bots/states/bot_buy_state.h"

#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"
#include "game/gameplay/bots/states/bot_protect_figure_state.h"

namespace Game01::Scripts::BotBehaviour {

using Figure::FigureState;
using Scriptable::FigureRarity;

void BotBuyState::OnEnter() {
    steal_.Subscribe([this](const std::any& payload) { OnSteal(payload); });
    BotMotion::CrossFadeToLocomotion(control);
    BotMotion::SetSpeedParameter(control, 1.0f);
}

void BotBuyState::OnUpdate() {
    const Figure::FigureControl* figure = control.FigTarget();
    if (figure == nullptr || figure->GetFigureState() == FigureState::InWarehouse) {
        DropPurchase();
        return;
    }
    switch (figure->GetFigureState()) {
        case FigureState::Conveyor: GoBuySnorflet(false); break;
        case FigureState::Move: GoBuySnorflet(true); break;
        default: break;  // being carried off: wait and see
    }
}

void BotBuyState::OnExit() { steal_.Unsubscribe(); }

// Needs a target figure; OnUpdate has ruled out null before calling. The distance is tested every
// frame, while the path is renewed only on the timer.
void BotBuyState::GoBuySnorflet(bool isBuySteal) {
    const Figure::FigureControl* figure = control.FigTarget();
    const engine::Vector3 position = figure->transform().position();
    if (engine::Vector3::Distance(control.Position(), position) <= kTakeDistance) {
        // Read before the purchase, so the rarity test below does not depend on what buying does
        // to the figure.
        const Scriptable::FigureRef entry = figure->GetData();
        if (!control.BuyFigure(isBuySteal)) {
            DropPurchase();
            return;
        }
        // Strictly above Epic: an Epic figure, or one without data, is not escorted.
        if (entry != nullptr && entry->rarity > FigureRarity::Epic) {
            control.FSM().ChangeState<BotProtectFigureState>();
            return;
        }
        DropPurchase();
        return;
    }
    // With frames of 0.03 s the timer runs 0.07, 0.04, 0.01, -0.02, so the fourth frame re-paths.
    destinationTimer_ -= control.DeltaTime();
    if (destinationTimer_ > 0.0f) return;
    BotMotion::SetDestination(control, position);
    destinationTimer_ = kRepathSeconds;
}

// Also the normal end of a successful purchase that needs no escort, not just of a failed one.
void BotBuyState::DropPurchase() {
    control.StopGetFigure();
    control.FSM().ChangeState<BotLocomotionState>();
}

void BotBuyState::OnSteal(const std::any& payload) {
    if (!control.FSM().IsCurrentState<BotBuyState>()) return;
    control.StopGetFigure();
    ChaseThiefOfOwnFigure(control, payload);
}

}  // namespace Game01::Scripts::BotBehaviour
