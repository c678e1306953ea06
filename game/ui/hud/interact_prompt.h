#pragma once
// The HUD's interaction tag as the player's reach logic drives it: every frame either a prompt
// (text, world point, icon kind) for the interactable in reach, or a close when nothing is.
// The HUD implements it; tests put a recording fake in its place.

#include <string>

#include "engine/math/vector.h"
#include "game/ui/hud/interact_ui_type.h"

namespace Game01::Scripts::Player {

class IInteractPrompt {
public:
    virtual ~IInteractPrompt() = default;
    // Places the tag over `position` (a world point) and shows `text` with the icon of `type`.
    virtual void PromptInteract(const std::string& text, engine::Vector3 position,
                                Mechanic::Interact::InteractUIType type) = 0;
    // Hides the tag and the interact button.
    virtual void CloseInteractUI() = 0;
};

}  // namespace Game01::Scripts::Player
