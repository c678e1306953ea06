/*
 * Walks the live registry's screens for one that implements both HUD interfaces, so the component
 * it returns can be cast to either.
 */
#include "game/gameplay/player/core/hud_lookup.h"

#include "game/gameplay/bases/base/game_control.h"
#include "game/ui/hud/hud_actions.h"
#include "game/ui/hud/interact_prompt.h"
#include "game/ui/master_ui.h"

namespace Game01::Scripts::Player {

namespace {

bool OffersBoth(UI::ScreenUI& screen) {
    return dynamic_cast<IInteractPrompt*>(&screen) != nullptr && dynamic_cast<IHudActions*>(&screen) != nullptr;
}

}  // namespace

engine::Component* FindPlayerHud() {
    const UI::MasterUI* registry = UI::MasterUI::Global.get();
    if (registry == nullptr) return nullptr;
    UI::ScreenUI* fallback = nullptr;
    for (const engine::Handle<UI::ScreenUI>& handle : registry->screens()) {
        UI::ScreenUI* screen = handle.get();
        if (screen == nullptr || !OffersBoth(*screen)) continue;
        // The named screen wins even over an earlier match: with A and InGameUI both fitting,
        // InGameUI is returned; with only A and B fitting, A is.
        if (screen->screenClass().name == Manager::GameControl::kHudScreen) return screen;
        if (fallback == nullptr) fallback = screen;
    }
    return fallback;
}

}  // namespace Game01::Scripts::Player
