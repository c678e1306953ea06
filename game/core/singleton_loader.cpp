#include "game/core/singleton_loader.h"

#include <utility>

#include "engine/kernel/engine.h"

namespace MainGame::Services::Utils {

SingletonLoader::SingletonLoader(engine::GameObject& owner, std::vector<std::string> coreSingletonTemplates,
                                 std::vector<std::string> gameSingletonTemplates)
    : engine::Component(owner),
      coreSingleton(std::move(coreSingletonTemplates)),
      gameSingleton(std::move(gameSingletonTemplates)) {}

void SingletonLoader::Awake() {
    // No parent, at the template's own pose; the copies are not kept: each publishes itself.
    // An unknown name is reported by the engine and the rest still load.
    for (const std::string& name : coreSingleton) engine().Instantiate(name);
    for (const std::string& name : gameSingleton) engine().Instantiate(name);
}

}  // namespace MainGame::Services::Utils
