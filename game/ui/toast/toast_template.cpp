// The toast's object: its own canvas above the screens, a container near the top of the screen
// with a dark glow behind a line of text whose colour runs from white at the top to warm gold at
// the bottom. Nothing in it takes the pointer, so play goes on under a toast.

#include "engine/kernel/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/toast/toast_ui_script.h"
#include "game/ui/ui_layout.h"

namespace QuenzoLibs::ToastUI {

namespace {

// Over every screen and the transition overlay.
constexpr int kToastSortOrder = 100;
constexpr float kFontSize = 30.0f;
constexpr float kLineBelowTop = 250.0f;
constexpr engine::Color kGlowColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kTextTop{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kTextBottom{1.0f, 0.84f, 0.35f, 1.0f};

}  // namespace

void ToastUIScript::RegisterTemplate(engine::Engine& engine) {
    using Game01::Scripts::UI::PlaceInParent;
    using Game01::Scripts::UI::StretchToParent;
    engine.RegisterTemplate(std::string(TemplateName), [](engine::GameObject& root) {
        engine::Engine& world = root.engine();
        engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetSortOrder(kToastSortOrder);
        canvas.SetScaler(Game01::Scripts::UI::kScreenScaler);
        StretchToParent(root);
        root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);

        engine::GameObject& container = world.CreateGameObject("Container", &root.transform());
        // A fixed distance below the top of the window, under the HUD's first-run hint (which
        // ends 188 units down) rather than on it, at every window shape.
        PlaceInParent(container, {0.5f, 1.0f}, {0.0f, -kLineBelowTop}, {0.0f, 0.0f});

        engine::GameObject& glow = world.CreateGameObject("Glow", &container.transform());
        engine::RectTransform& glowRect = PlaceInParent(glow, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        engine::Image& glowImage = glow.AddComponent<engine::Image>();
        glowImage.SetSpriteId("toast_glow");
        glowImage.SetColor(kGlowColor);
        glowImage.SetRaycastTarget(false);

        engine::GameObject& content = world.CreateGameObject("Content", &container.transform());
        PlaceInParent(content, {0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 2.0f * kFontSize});
        engine::Text& text = content.AddComponent<engine::Text>();
        text.SetFontSize(kFontSize);
        text.SetAlignment(engine::TextAlignment::MiddleCenter);
        text.SetGradient({kTextTop, kTextTop, kTextBottom, kTextBottom});
        text.SetRaycastTarget(false);

        root.AddComponent<ToastUIScript>(
            Parts{container.handle(), engine::MakeHandle(glowRect), engine::MakeHandle(text)});
    });
}

}  // namespace QuenzoLibs::ToastUI
