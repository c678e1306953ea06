/*
 * Turns each request made of a resting hang into a switch to the state that carries it out, and
 * plays the hang's clip on entry.
 */
#include "engine/animation/animator.h"
#include "game/character/traversal/climb_state_context.h"

namespace Vellotrix::Climbing {

void ClimbIdleState::ClimbUp(ClimbStateContext& context) { context.SetState(context.ClimbUp); }
void ClimbIdleState::Drop(ClimbStateContext& context) { context.SetState(context.ClimbDrop.get()); }
void ClimbIdleState::Jump(ClimbStateContext& context) { context.SetState(context.ClimbJump.get()); }
void ClimbIdleState::CornerOut(ClimbStateContext& context) { context.SetState(context.CornerOut.get()); }
void ClimbIdleState::CornerIn(ClimbStateContext& context) { context.SetState(context.CornerIn.get()); }

void ClimbIdleState::EnterState(ClimbStateContext& context) {
    // A return within kRestartGuard of the last exit, as after a jump that found nothing, leaves
    // the playing clip alone instead of fading it in again.
    if (context.Now() - exitTime_ > kRestartGuard && context.animator != nullptr)
        context.animator->CrossFadeInFixedTime(climbIdleState, kFade);
}

void ClimbIdleState::ExitState(ClimbStateContext& context) { exitTime_ = context.Now(); }

}  // namespace Vellotrix::Climbing
