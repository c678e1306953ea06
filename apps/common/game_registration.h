#pragma once
// What the desktop program and the headless runner share: the scenes, templates and scenario
// actions of the game.

#include <memory>
#include <string>

#include "apps/runner/headless_runner.h"
#include "apps/runner/scenario.h"

namespace engine {
class Engine;
}

namespace apps {

// Creates the SDK stand-ins (scripted by assets/sdk/sdk_script.json, or $SNORF_SDK_SCRIPT), hands
// them to the game's services and registers every scene and template, and the scripted player's
// scenario actions (apps/common/pilot). The returned session owns
// the stand-ins: keep it until every object of the engine is gone.
std::unique_ptr<RunSession> RegisterGame(engine::Engine& engine, ActionRegistry& actions);
// The scene a program starts in when none is named: the first scene, "Boot".
std::string DefaultSceneName();

}  // namespace apps
