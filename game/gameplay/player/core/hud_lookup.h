#pragma once
// Where the player control finds the HUD: the screen registry's "InGameUI" screen, or failing
// that the first registered screen that offers both the prompt and the action buttons.

#include "engine/kernel/component.h"

namespace Game01::Scripts::Player {

// Null when no registry lives or no screen offers both.
engine::Component* FindPlayerHud();

}  // namespace Game01::Scripts::Player
