/*
 * Shows a prompt's text and, when the icon list has an entry for its kind, that entry's sprite and
 * tint; the text or image is skipped when its handle is empty.
 */
#include "game/ui/hud/tag_interact_ui.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/kernel/log.h"

namespace Game01::Scripts::UI::InGame {

void TagInteractUI::Prompt(const std::string& prompt, InteractUIType uiType) {
    if (engine::Text* text = showTxt.get()) text->SetText(prompt);
    if (uiType == InteractUIType::None) return;

    const auto kind = static_cast<std::int64_t>(uiType);
    // Kind 1 takes entry 0. The signed type lets a value below 1 turn negative and fail the range
    // check.
    const std::int64_t index = kind - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(listSpr.size())) {
        if (reportedMissing_ != uiType) {
            engine::log::Error("TagInteractUI: no icon for interaction kind " + std::to_string(kind) + " (the list has " +
                               std::to_string(listSpr.size()) + "); the icon is left as it was");
            reportedMissing_ = uiType;
        }
        return;
    }
    // A kind with an icon re-arms the report for the next missing one.
    reportedMissing_.reset();
    if (engine::Image* image = interactImg.get()) {
        const InteractIcon& icon = listSpr[static_cast<std::size_t>(index)];
        image->SetSpriteId(icon.spriteId);
        image->SetColor(icon.tint);
    }
}

}  // namespace Game01::Scripts::UI::InGame
