#pragma once
// The first scene's loader of service objects: in its Awake it instantiates every template of
// coreSingleton, then every template of gameSingleton, in list order. Each copy's Awake runs
// before Instantiate returns, so every listed service has claimed its holder and run Initial
// before the loader's own Awake ends.

#include <string>
#include <vector>

#include "engine/kernel/component.h"

namespace MainGame::Services::Utils {

class SingletonLoader : public engine::Component {
public:
    // The lists are the loader's editor data: template names, given when the component is added.
    SingletonLoader(engine::GameObject& owner, std::vector<std::string> coreSingletonTemplates,
                    std::vector<std::string> gameSingletonTemplates);

    void Awake() override;

    std::vector<std::string> coreSingleton;
    std::vector<std::string> gameSingleton;
};

}  // namespace MainGame::Services::Utils
