#pragma once
// The game itself, as the programs start it: the templates of its services and characters, the
// first scene "Boot" (its loading screen asks for consent, starts the adverts and brings in
// "Game" behind its bar), the scene "Game", which brings the services in through a service loader before the map, and the
// scene "Course" (course_scene.h), the same services with the climbing course and the player.

namespace engine {
class Engine;
}

namespace apps {

inline constexpr const char* kBootSceneName = "Boot";
inline constexpr const char* kGameSceneName = "Game";

// `desktopControls`: the player reads the keyboard and mouse as well as the on-screen controls.
void RegisterGameWorld(engine::Engine& engine, bool desktopControls);

}  // namespace apps
