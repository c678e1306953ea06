#pragma once
// The interaction tag of the HUD: a line of text over whatever the player can use, with an icon
// for the kind of action. The icon list is indexed by kind: entry 0 for Buy, 1 for Sell, 2 for
// Steal. A prompt of kind None keeps the icon of the previous prompt.
//
//   tag.Prompt("Press [E] to Buy", InteractUIType::Buy);
//
// A kind with no entry in the list (a short list, or a value outside the enum) keeps the icon as
// it is and writes one error line, not one per frame.

#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/hud/interact_ui_type.h"

namespace Game01::Scripts::UI::InGame {

using Mechanic::Interact::InteractUIType;

// One icon: the sprite, and the tint the renderer draws it with (our renderer draws sprites as
// tinted rectangles, so the tint is what tells the kinds apart on screen).
struct InteractIcon {
    std::string spriteId;
    engine::Color tint = engine::Color::White();
};

class TagInteractUI final : public engine::Component {
public:
    explicit TagInteractUI(engine::GameObject& owner) : engine::Component(owner) {}

    engine::Handle<engine::Text> showTxt;
    engine::Handle<engine::Image> interactImg;
    std::vector<InteractIcon> listSpr;

    void Prompt(const std::string& prompt, InteractUIType uiType);

private:
    // The kind last reported as having no icon, so a prompt repeated every frame reports once.
    std::optional<InteractUIType> reportedMissing_;
};

}  // namespace Game01::Scripts::UI::InGame
