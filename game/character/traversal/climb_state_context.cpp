/*
 * Builds the climb states that sit behind base-class pointers, switches between them and supplies
 * the clock for their timers.
 */
#include "game/character/traversal/climb_state_context.h"

#include "engine/kernel/engine.h"
#include "game/character/traversal/climb_corner_states.h"
#include "game/character/traversal/climb_drop_state.h"
#include "game/character/traversal/climb_jump_state.h"
#include "engine/kernel/transform.h"
#include "engine/kernel/game_object.h"

namespace Vellotrix::Climbing {

ClimbStateContext::ClimbStateContext()
    : ClimbJump(std::make_unique<ClimbJumpState>()),
      ClimbDrop(std::make_unique<ClimbDropState>()),
      CornerOut(std::make_unique<CornerOutState>()), CornerIn(std::make_unique<CornerInState>()) {}

void ClimbStateContext::SetState(ClimbStateBase& newState) {
    if (CurrentClimbState != nullptr) CurrentClimbState->ExitState(*this);
    // Set before EnterState runs, so a state that switches again while entering is exited properly
    // and its successor stays current. The old state's ExitState still sees itself as current.
    CurrentClimbState = &newState;
    newState.EnterState(*this);
}

float ClimbStateContext::Now() const {
    return transform != nullptr ? transform->gameObject().engine().time().time() : 0.0f;
}

}  // namespace Vellotrix::Climbing
