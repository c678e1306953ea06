// The registry's object: one canvas over the game, the screens' parent filling it, and the
// transition overlay after it so that it covers every screen while it runs.

#include "engine/kernel/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/ui/master_ui.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI {

namespace {
// Above the world-space tags, below the toast.
constexpr int kScreensSortOrder = 10;
}  // namespace

void MasterUI::RegisterTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(std::string(TemplateName), [](engine::GameObject& root) {
        engine::Engine& world = root.engine();
        engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetSortOrder(kScreensSortOrder);
        canvas.SetScaler(kScreenScaler);
        StretchToParent(root);

        engine::GameObject& screens = world.CreateGameObject("Screens", &root.transform());
        StretchToParent(screens);

        engine::GameObject& overlay = world.CreateGameObject("Transition", &root.transform());
        StretchToParent(overlay);
        overlay.AddComponent<engine::Image>().SetColor(engine::Color::Black());
        engine::CanvasGroup& fade = overlay.AddComponent<engine::CanvasGroup>();
        fade.SetAlpha(0.0f);
        overlay.SetActive(false);

        root.AddComponent<MasterUI>(Layout{screens.handle(), engine::MakeHandle(fade), {}});
    });
}

}  // namespace Game01::Scripts::UI
