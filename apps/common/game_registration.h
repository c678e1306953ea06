#pragma once
// What the desktop program and the headless runner share: the scenes, templates and scenario
// actions of the game.

#include <string>

#include "apps/runner/scenario.h"

namespace engine {
class Engine;
}

namespace apps {

void RegisterGame(engine::Engine& engine, ActionRegistry& actions);
std::string DefaultSceneName();

}  // namespace apps
