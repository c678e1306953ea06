#pragma once
// "Demo", the engine's own small scene beside the game: a coin counter that earns every second on
// a routine, announces its total on the bus and keeps it in the preferences. It also shows something to look at: a floor, crates, a player capsule, a sign
// and a HUD with the coin count.

namespace engine {
class Engine;
}

namespace apps {

inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(engine::Engine& engine);

}  // namespace apps
