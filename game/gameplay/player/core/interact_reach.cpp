/*
 * Forwards trigger contacts from the reach object to the player control through a handle, so
 * contacts that arrive before a control is set or after it is gone do nothing.
 */
#include "game/gameplay/player/core/interact_reach.h"

#include "game/gameplay/player/core/player_custom_control.h"

namespace Game01::Scripts::Player {

void InteractReach::SetControl(PlayerCustomControl& control) { control_ = engine::MakeHandle(control); }

void InteractReach::OnTriggerEnter(engine::Collider& other) {
    if (PlayerCustomControl* control = control_.get()) control->OnReachEnter(other);
}

void InteractReach::OnTriggerExit(engine::Collider& other) {
    if (PlayerCustomControl* control = control_.get()) control->OnReachExit(other);
}

}  // namespace Game01::Scripts::Player
