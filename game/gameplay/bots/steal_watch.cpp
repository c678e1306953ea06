/*
 * Connects a bot state to steal notices and turns a notice about the bot's own figure into a
 * chase. A flag pairs Subscribe with Unsubscribe, so repeating either does nothing.
 */
#include "game/gameplay/bots/steal_watch.h"

#include "game/core/observer_key.h"
#include "game/core/steal_notice.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/states/bot_attack_thief_state.h"

namespace Game01::Scripts::BotBehaviour {

void StealWatch::Subscribe(const Handler& handler) {
    if (subscribed_) return;
    // Built once and kept, because removal has to pass the same callback that was added. A
    // different handler given on a later call is not used.
    if (!callback_) callback_ = Observer::CallBackObserver::FromFunction(control_, handler);
    Observer::Instance().AddObserver(Tool::ObserverKey::Steal, callback_);
    subscribed_ = true;
}

void StealWatch::Unsubscribe() {
    if (!subscribed_) return;
    Observer::Instance().RemoveObserver(Tool::ObserverKey::Steal, callback_);
    subscribed_ = false;
}

bool ChaseThiefOfOwnFigure(BotControl& control, const std::any& payload) {
    const std::optional<StealNotice> notice = StealNotice::FromPayload(payload);
    if (!notice) return false;
    const Figure::FigureControl* figure = notice->FigureAs<Figure::FigureControl>();
    engine::GameObject* thief = notice->thief.get();
    if (figure == nullptr || thief == nullptr) return false;
    const Warehouse::WarehouseControl* own = control.BaseControl();
    if (own == nullptr || figure->GetWarehouseControl() != own) return false;
    if (control.IsCarry()) return false;
    // The thief is stored first, so the chase has its target from the moment its state is entered.
    control.SetTargetThief(thief);
    control.FSM().ChangeState<BotAttackThiefState>();
    return true;
}

}  // namespace Game01::Scripts::BotBehaviour
