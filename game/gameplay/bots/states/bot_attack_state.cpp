/*
 * Re-picks the nearest target on a timer, then either advances the running swing or approaches.
 * One shared exit chooses the next state by whether the bot still has a target figure.
 */
#include "game/gameplay/bots/states/bot_attack_state.h"

#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"
#include "game/gameplay/bots/states/bot_protect_figure_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotAttackState::OnEnter() {
    swing_.ClearFlags();
    swing_.SetEnemy(control.FindNearestTarget());
}

void BotAttackState::OnUpdate() {
    findEnemyTimer_ -= control.DeltaTime();
    if (findEnemyTimer_ <= 0.0f) {
        findEnemyTimer_ = kFindEnemySeconds;
        swing_.SetEnemy(control.FindNearestTarget());
    }
    // Tested before the swing, so losing the last target abandons a swing midway.
    if (swing_.enemy() == nullptr) {
        BackToEscortOrWander();
        return;
    }
    if (swing_.isAttacking) {
        if (swing_.Swing(control)) BackToEscortOrWander();
        return;
    }
    swing_.Approach(control);
}

// The machine changes at once, so callers return right after this without touching the swing.
void BotAttackState::BackToEscortOrWander() {
    if (control.FigTarget() != nullptr) {
        control.FSM().ChangeState<BotProtectFigureState>();
        return;
    }
    control.StopGetFigure();
    control.FSM().ChangeState<BotLocomotionState>();
}

}  // namespace Game01::Scripts::BotBehaviour
