/*
 * Drives the wandering bot and hands it over to other activities. Each update goes down a fixed
 * ladder: waypoints must exist, a carrier goes home, a due activity changes the state, and only
 * then can arrival lead to a pause or a new point. The pause is a routine that runs beside the
 * updates, so isWaiting_ and pause_ are shared between the two and are cleared together. Leaving
 * the state ends both the pause and the steal subscription.
 */
#include "game/gameplay/bots/states/bot_locomotion_state.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_buy_state.h"
#include "game/gameplay/bots/states/bot_collect_money_state.h"
#include "game/gameplay/bots/states/bot_go_steal_state.h"
#include "game/gameplay/bots/states/bot_lock_base_state.h"
#include "game/gameplay/bots/states/bot_sell_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotLocomotionState::OnEnter() {
    steal_.Subscribe([this](const std::any& payload) { OnSteal(payload); });
    BotMotion::Resume(control);
    BotMotion::CrossFadeToLocomotion(control);
    // Cleared on each entry, so a bot that comes back carrying is given its way home again.
    headingHome_ = false;
    if (!listPointHandle_) listPointHandle_ = engine::MakeHandle(ListPointHandle::FindInScene(control.engine()));
    PickDestination();
}

void BotLocomotionState::OnUpdate() {
    const ListPointHandle* list = listPointHandle_.get();
    if (list == nullptr || !list->HasPoints()) {
        engine::log::Error("No List Point");
        return;
    }
    if (control.IsCarry()) {
        HeadHome();
        return;
    }
    // Asked during a pause too, so a due activity cuts the pause short through OnExit.
    if (ChooseNextActivity()) return;
    const engine::NavMeshAgent* agent = control.Agent();
    // While a path is still pending, the remaining distance does not describe it yet and the bot
    // could seem to have arrived.
    if (isWaiting_ || (agent != nullptr && agent->pathPending())) return;
    if (BotMotion::RemainingDistance(control) > BotMotion::StoppingDistance(control)) return;
    if (control.engine().random().Value() < kPauseChance)
        StartPause();
    else
        PickDestination();
}

void BotLocomotionState::OnExit() {
    steal_.Unsubscribe();
    // The pause ends with the state; the next state sets its own destination.
    EndPause();
}

void BotLocomotionState::EndPause() {
    if (!isWaiting_) return;
    control.StopRoutine(pause_);
    pause_ = {};
    isWaiting_ = false;
    BotMotion::Resume(control);
    BotMotion::SetSpeedParameter(control, 1.0f);
}

bool BotLocomotionState::ChooseNextActivity() {
    FSM::StateMachine& fsm = control.FSM();
    if (control.WantToGetFigure()) {
        fsm.ChangeState<BotBuyState>();
        return true;
    }
    Warehouse::WarehouseControl* own = control.BaseControl();
    // Buying works without an own base; everything below needs one.
    if (own == nullptr) return false;
    if (control.TimeGoLockBase() <= 0.0f && !own->IsLocked()) {
        fsm.ChangeState<BotLockBaseState>();
        return true;
    }
    if (control.TimeCollectMoney() <= 0.0f && own->IsHaveFigure()) {
        fsm.ChangeState<BotCollectMoneyState>();
        return true;
    }
    if (own->IsFullSlot() && !own->HasSlotStolen()) {
        fsm.ChangeState<BotSellState>();
        return true;
    }
    // The order counts: a target base is drawn only once the timer has run out and the own base
    // has room. BotGoStealState reads the same target on entry, hence the null check.
    if (control.TimeGoSteal() <= 0.0f && !own->BaseData().IsFull() && control.GetRandomBaseTarget() &&
        control.TargetBaseSteal() != nullptr) {
        fsm.ChangeState<BotGoStealState>();
        return true;
    }
    return false;
}

void BotLocomotionState::HeadHome() {
    // OnUpdate calls this every frame for a carrier; the flag keeps the destination from being set
    // again each time.
    if (headingHome_) return;
    EndPause();
    BotMotion::SetSpeedParameter(control, 1.0f);
    if (const Warehouse::WarehouseControl* own = control.BaseControl())
        BotMotion::SetDestination(control, own->LockPosition());
    headingHome_ = true;
}

void BotLocomotionState::PickDestination() {
    BotMotion::SetSpeedParameter(control, 1.0f);
    if (control.IsCarry()) {
        HeadHome();
        return;
    }
    const ListPointHandle* list = listPointHandle_.get();
    if (list == nullptr) return;
    if (const auto point = list->GetRandomPoint(control.engine().random())) BotMotion::SetDestination(control, point->position);
}

void BotLocomotionState::StartPause() {
    const float seconds = control.engine().random().Range(kPauseMinSeconds, kPauseMaxSeconds);
    pause_ = control.StartRoutine(Pause(seconds));
}

engine::Routine BotLocomotionState::Pause(float seconds) {
    isWaiting_ = true;
    BotMotion::Stop(control);
    BotMotion::SetSpeedParameter(control, 0.0f);
    co_await engine::WaitForSeconds{seconds};
    BotMotion::Resume(control);
    // Both fields are cleared before PickDestination, because that can reach EndPause through
    // HeadHome, and EndPause would then stop the very routine that is running.
    isWaiting_ = false;
    pause_ = {};
    PickDestination();
}

void BotLocomotionState::OnSteal(const std::any& payload) {
    if (!control.FSM().IsCurrentState<BotLocomotionState>()) return;
    ChaseThiefOfOwnFigure(control, payload);
}

}  // namespace Game01::Scripts::BotBehaviour
