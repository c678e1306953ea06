#pragma once
// The loading screen's object: the conductor (loading_screen.h) on a root that stays active, and
// under it the screen itself, a canvas over everything with a dark backdrop, the game's name and
// a progress bar near the bottom. The screen shows from creation, so it is up while consent is
// asked for.

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace MainGame::UI {

inline constexpr std::string_view kLoadingScreenTemplate = "LoadingScreen";

// `menuScene` is the scene the screen loads behind its bar.
void RegisterLoadingScreenTemplate(engine::Engine& engine, std::string menuScene);

}  // namespace MainGame::UI
