#pragma once
// The screen classes one engine knows, by full class name, and the engine templates that build
// them. A screen class is registered once, before any manager shows it:
//
//   ScreenClasses::Of(engine).Register<LobbyScreen>([](LobbyScreen& lobby, engine::GameObject& root) {
//       ... children, texts, buttons; lobby.levelTxt = ...;
//   });
//
// The engine template is named after the full class name ("MainGame.UI.LobbyScreen"); its root
// fills its parent and carries the screen and a canvas group. Registering a class also makes the
// classes above it known by name (without a template), so data can name them in lookups.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/kernel/engine.h"
#include "engine/kernel/engine_module.h"
#include "engine/kernel/game_object.h"
#include "game/template/screens/screen_type.h"

namespace ScreenMgr {

class ScreenClasses final : public engine::EngineModule {
public:
    explicit ScreenClasses(engine::Engine& engine) : engine_(engine) {}

    // The engine's registry, added on first use; BaseScreen is always known.
    static ScreenClasses& Of(engine::Engine& engine);

    template <class T>
    void Register(std::function<void(T& screen, engine::GameObject& root)> build = {});

    // The class of that full name, or null when none is known.
    const ScreenType* Find(std::string_view fullName) const;
    // Whether a template builds the class of that full name.
    bool HasTemplate(std::string_view fullName) const;

private:
    void Know(const ScreenType& type);
    // Gives the new screen object its rectangle (filling the parent) and canvas group.
    static void PrepareRoot(engine::GameObject& root);

    engine::Engine& engine_;
    std::map<std::string, const ScreenType*, std::less<>> types_;
    std::map<std::string, bool, std::less<>> built_;
};

template <class T>
void ScreenClasses::Register(std::function<void(T& screen, engine::GameObject& root)> build) {
    static_assert(std::is_base_of_v<BaseScreen, T>, "screen templates build screens");
    const ScreenType& type = ScreenTypeOf<T>();
    Know(type);
    built_[std::string(type.fullName)] = true;
    engine_.RegisterTemplate(std::string(type.fullName), [build = std::move(build)](engine::GameObject& root) {
        PrepareRoot(root);
        T& screen = root.AddComponent<T>();
        if (build) build(screen, root);
    });
}

}  // namespace ScreenMgr
