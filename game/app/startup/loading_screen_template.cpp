/*
 * Registers the template that builds the loading screen's object tree in code. Each time it runs,
 * it hangs a canvas with title, bar and caption under the given root, then puts the LoadingScreen
 * component on the root with handles to the canvas object and the slider. AddPanel and AddLabel
 * give the pieces their shared settings.
 */
#include "game/app/startup/loading_screen_template.h"

#include "engine/kernel/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/app/startup/loading_screen.h"
#include "game/ui/ui_layout.h"

namespace MainGame::UI {

namespace {

// Above the game's screens and its toast line; the advert overlay still draws over it.
constexpr int kLoadingSortOrder = 200;
constexpr engine::Color kBackdrop{0.09f, 0.11f, 0.20f, 1.0f};
constexpr engine::Color kTitleTop{1.0f, 0.93f, 0.55f, 1.0f};
constexpr engine::Color kTitleBottom{1.0f, 0.62f, 0.20f, 1.0f};
constexpr engine::Color kBarBack{0.03f, 0.04f, 0.08f, 1.0f};
constexpr engine::Color kBarFill{0.36f, 0.85f, 0.42f, 1.0f};
constexpr engine::Color kCaption{0.85f, 0.88f, 0.95f, 1.0f};
constexpr engine::Vector2 kBarSize{720.0f, 28.0f};

// Panels and labels are no raycast targets, as nothing on this screen is there to be pressed.
engine::Image& AddPanel(engine::GameObject& object, engine::Color color) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& AddLabel(engine::GameObject& object, const char* text, float size) {
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

void RegisterLoadingScreenTemplate(engine::Engine& engine, std::string menuScene) {
    using Game01::Scripts::UI::PlaceInParent;
    using Game01::Scripts::UI::StretchToParent;
    // The lambda keeps its own copy of the scene name because it runs after this function has
    // returned; each run passes on a copy, so the template can be used again.
    engine.RegisterTemplate(std::string(kLoadingScreenTemplate), [menuScene](engine::GameObject& root) {
        engine::Engine& world = root.engine();
        engine::GameObject& screen = world.CreateGameObject("Screen", &root.transform());
        engine::Canvas& canvas = screen.AddComponent<engine::Canvas>();
        canvas.SetSortOrder(kLoadingSortOrder);
        canvas.SetScaler(Game01::Scripts::UI::kScreenScaler);
        StretchToParent(screen);
        AddPanel(screen, kBackdrop);

        engine::GameObject& title = world.CreateGameObject("Title", &screen.transform());
        PlaceInParent(title, {0.5f, 0.6f}, {0.0f, 0.0f}, {1000.0f, 120.0f});
        // Two top colours, then two bottom ones, so the title fades from top to bottom only.
        AddLabel(title, "SNORFLETS", 96.0f).SetGradient({kTitleTop, kTitleTop, kTitleBottom, kTitleBottom});

        engine::GameObject& bar = world.CreateGameObject("Loading Slider", &screen.transform());
        PlaceInParent(bar, {0.5f, 0.2f}, {0.0f, 0.0f}, kBarSize);
        AddPanel(bar, kBarBack);
        engine::GameObject& fill = world.CreateGameObject("Fill", &bar.transform());
        StretchToParent(fill);
        engine::Image& fillImage = AddPanel(fill, kBarFill);
        engine::Slider& slider = bar.AddComponent<engine::Slider>();
        // The bar only displays progress; LoadingScreen::Update sets its value.
        slider.SetInteractable(false);
        slider.SetFill(&fillImage);
        slider.SetValueWithoutNotify(0.0f);

        engine::GameObject& caption = world.CreateGameObject("Caption", &screen.transform());
        // Repeats the bar's {0.5, 0.2} and its width of 720 by hand: when the bar is moved or
        // resized, change these too.
        PlaceInParent(caption, {0.5f, 0.2f}, {0.0f, 44.0f}, {720.0f, 40.0f});
        AddLabel(caption, "Loading...", 28.0f).SetGradient({kCaption, kCaption, kCaption, kCaption});

        // Added last because it needs handles to the screen and the slider made above.
        root.AddComponent<LoadingScreen>(menuScene, screen.handle(), engine::MakeHandle(slider));
    });
}

}  // namespace MainGame::UI
