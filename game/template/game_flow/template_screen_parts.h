#pragma once
// What the template's screens share: the way out of the win and lose screens, and switching a
// button of theirs on or off.

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"

namespace MainGame::UI {

// Hides the medium rectangle, shows the banner and reloads the scene through the game manager.
void ReloadTemplateScene();
// The button's clicks are taken or ignored; a gone button is left alone.
void SetButtonInteractable(const engine::Handle<engine::GameObject>& button, bool interactable);

}  // namespace MainGame::UI
