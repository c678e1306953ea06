/*
 * Holds the bot still while frame time adds up to the limit, then picks the next state by where
 * the bot stands.
 */
#include "game/gameplay/bots/states/bot_hit_state.h"

#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/bot_motion.h"
#include "game/gameplay/bots/states/bot_locomotion_state.h"
#include "game/gameplay/bots/states/bot_panic_state.h"

namespace Game01::Scripts::BotBehaviour {

void BotHitState::OnEnter() {
    timeCount_ = 0.0f;
    BotMotion::Stop(control);
    BotMotion::PlayFromStart(control, kHitState);
}

void BotHitState::OnUpdate() {
    timeCount_ += control.DeltaTime();
    // With frames of 0.3 s the sums are 0.3, 0.6, 0.9 and 1.2, so the fourth update leaves.
    if (timeCount_ < timeHit) return;
    if (control.InForeignBase())
        control.FSM().ChangeState<BotPanicState>();
    else
        control.FSM().ChangeState<BotLocomotionState>();
}

void BotHitState::OnExit() {
    // Undoes the Stop from OnEnter, whichever state follows.
    BotMotion::Resume(control);
    timeCount_ = 0.0f;
}

}  // namespace Game01::Scripts::BotBehaviour
