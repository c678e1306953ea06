/*
 * Searches the registry afresh on each call and keeps no result.
 */
#include "game/gameplay/bases/base/screen_lookup.h"

#include "game/ui/master_ui.h"

namespace Game01::Scripts::Warehouse {

UI::ScreenUI* FindScreenByName(std::string_view screenName) {
    UI::MasterUI* registry = UI::MasterUI::Global.get();
    if (registry == nullptr) return nullptr;
    for (const engine::Handle<UI::ScreenUI>& handle : registry->screens()) {
        UI::ScreenUI* screen = handle.get();
        if (screen == nullptr) continue;
        // Climbs from the screen's own class through its bases, so a derived screen also answers
        // to a base's name; the first match in registry order wins.
        for (const UI::ScreenClass* c = &screen->screenClass(); c != nullptr; c = c->base)
            if (c->name == screenName) return screen;
    }
    return nullptr;
}

void ShowScreenByName(std::string_view screenName) {
    if (UI::MasterUI* registry = UI::MasterUI::Global.get()) registry->Show(screenName);
}

}  // namespace Game01::Scripts::Warehouse
