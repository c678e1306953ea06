#include "apps/common/game_registration.h"

#include "apps/common/demo_scene.h"

namespace apps {

void RegisterGame(engine::Engine& engine, ActionRegistry& /*actions*/) { RegisterDemoScene(engine); }

std::string DefaultSceneName() { return kDemoSceneName; }

}  // namespace apps
