#pragma once
// What the screen registry needs to know of a screen before it builds it, and how a screen
// class makes itself buildable.
//
// Each screen is described by one asset in the resource folder "UI":
//
//   assets/UI/ShopUI.json   {"name": "ShopUI", "class": "ShopUI", "modal": true, "priority": 10}
//
// "name" is the created object's name (and so part of its path, "MasterUI/Screens/ShopUI"),
// "class" the screen's short class name and the engine template that builds it, "modal" whether
// it opens on top of the main screen, "priority" its order within its group.
//
// A screen class registers its template once, before the registry is created:
//
//   RegisterScreenTemplate<ShopUI>(engine, [](ShopUI& shop, engine::GameObject& root) {
//       ... children, texts, buttons; shop.bg = ...;
//   });

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/ui/screen_ui.h"
#include "game/ui/ui_layout.h"

namespace engine {
class Resources;
}

namespace Game01::Scripts::UI {

struct ScreenTemplate {
    // The asset it was read from ("UI/ShopUI"); empty for a template given in code.
    std::string asset;
    std::string name;
    std::string className;
    bool isModal = false;
    std::int32_t priority = 0;
};

inline constexpr std::string_view kScreenFolder = "UI";

// The template described by one asset's JSON; nothing, with an error line naming the asset and
// the problem, when it fails its checks.
std::optional<ScreenTemplate> ParseScreenTemplate(const nlohmann::json& document, std::string_view asset);

// Every screen template of the resource folder "UI", in file-name order; assets that fail their
// checks are left out with their error lines. No folder gives no templates.
std::vector<ScreenTemplate> LoadScreenTemplates(engine::Resources& resources);

// Registers the engine template named after screen class T: a full-screen element carrying a T,
// then whatever `build` adds to it.
template <class T>
void RegisterScreenTemplate(engine::Engine& engine, std::function<void(T& screen, engine::GameObject& root)> build = {}) {
    static_assert(std::is_base_of_v<ScreenUI, T>, "screen templates build screens");
    engine.RegisterTemplate(std::string(ScreenClassOf<T>().name), [build = std::move(build)](engine::GameObject& root) {
        StretchToParent(root);
        T& screen = root.AddComponent<T>();
        if (build) build(screen, root);
    });
}

}  // namespace Game01::Scripts::UI
