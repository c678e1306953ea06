#pragma once
// The coarse state of a game scene. Only Playing is ever set by the game itself.

#include <cstdint>

namespace Game01::Scripts::Manager {

enum class GameState : std::int32_t {
    None = 0,
    MainMenu = 1,
    Playing = 2,
    Paused = 3,
    GameOver = 4,
    Victory = 5,
};

}  // namespace Game01::Scripts::Manager
