#pragma once
// The template game as a scene uses it: every screen class it shows (lobby, win, lose, loading,
// shop, the two dialogs and the shell's message popup) and its music service, registered once per
// engine; and the objects of one scene of it.

#include <string_view>

#include "sdk/notifications/notifications_sdk.h"

namespace engine {
class Engine;
}

namespace MainGame::Controllers {

// The screen manager's settings asset: the screens by key, the lobby first.
inline constexpr std::string_view kTemplateScreensAsset = "template/ScreenManager";

void RegisterTemplateGame(engine::Engine& engine);

// Into the scene being built: the screen manager on its canvas (the lobby shows first), the game
// and UI managers and the resume rule. `notifications` may be null.
void BuildTemplateGame(engine::Engine& engine, sdk::NotificationsSdk* notifications);

}  // namespace MainGame::Controllers
