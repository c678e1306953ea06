#pragma once
// The one registry of the game's screens. When it is created it gathers every screen template
// (the list it was given, then the resource folder "UI"), creates exactly one instance of each
// under its screen parent, keeps them all alive and inactive until shown, and from then on
// shows them by class or by short class name.
//
// Stacking: there is one current main screen (the last non-modal screen shown) and any number
// of modal screens open over it. Showing a non-modal screen replaces the main screen; showing a
// modal one hides nothing. There is no back navigation: every modal screen closes itself with
// ScreenUI::HideScreen, and closing one reveals whatever is still active under it.
//
//   MasterUI::Global->Show<ShopUI>();
//   MasterUI::Global->Show("ShopUI");              // the same, by short class name
//   MasterUI::Global->ShowTransit<InGameUI>();     // behind a fade to black and back
//   if (!MasterUI::Global->IsShowDialog()) ...     // no modal screen is open
//
// A class or name that no screen has gets one error line and nothing else happens. Every show
// and hide is written to the engine's timeline as a "screen" event.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/log.h"
#include "engine/ui/canvas_group.h"
#include "game/core/singleton.h"
#include "game/ui/modal_cursor.h"
#include "game/ui/screen_class.h"
#include "game/ui/screen_template.h"
#include "game/ui/screen_ui.h"

namespace Game01::Scripts::UI {

class MasterUI final : public MainGame::Services::Utils::Singleton<MasterUI> {
public:
    // Each half of the transition fade.
    static constexpr float kTransitionHalfSeconds = 0.3f;

    struct Layout {
        // Every screen is created under it; at the root without one.
        engine::Handle<engine::GameObject> screenParent;
        // The full-screen overlay of Transit; without one a transition runs its action at once.
        engine::Handle<engine::CanvasGroup> transition;
        // Templates that come before those of the resource folder.
        std::vector<ScreenTemplate> screens;
    };

    // The registry that serves; set when the first one is created.
    static inline engine::Handle<MasterUI> Global;

    // The template of the registry's object: a canvas holding the screens' parent and the
    // transition overlay drawn over them.
    static constexpr std::string_view TemplateName = "MasterUI";
    static void RegisterTemplate(engine::Engine& engine);

    explicit MasterUI(engine::GameObject& owner, Layout layout = {});

    // Gathers, sorts, creates and registers the screens, then runs every screen's Init.
    void Initial() override;
    void Update() override;

    // --- showing ---
    // The screen registered for class T (its own class or one it derives from).
    template <class T>
    void Show();
    // The first registered class whose short class name is exactly `screenName`.
    void Show(std::string_view screenName);
    // Show<T>() at the moment the transition overlay is fully opaque.
    template <class T>
    void ShowTransit();
    // The screen registered for T without showing it; null, with an error line, when none is.
    template <class T>
    T* Get();
    // Fades the overlay in, runs `action`, fades it out. A second call during a transition starts
    // the overlay over at alpha 0; both run to their ends, each running its own action.
    void Transit(std::function<void()> action);

    // --- state ---
    // True while some registered modal screen is active; recomputed after every show and hide
    // (and every frame, for a screen switched off some other way). A captured cursor is free
    // while it is true (see ModalCursor).
    bool IsShowDialog() const { return isShowDialog_; }
    void UpdateScreenStatus();
    bool CheckDialogOpen() const;
    // The current main screen; null until the first non-modal show.
    ScreenUI* activeScreen() const { return _activeScreen.get(); }
    // The created screens, in sorted order (which is also their sibling order).
    const std::vector<engine::Handle<ScreenUI>>& screens() const { return _screens; }
    engine::GameObject* screenParent() const { return layout_.screenParent.get(); }
    engine::CanvasGroup* transition() const { return layout_.transition.get(); }

private:
    struct Registration {
        const ScreenClass* screenClass;
        engine::Handle<ScreenUI> screen;
    };

    void CreateScreen(const ScreenTemplate& screenTemplate);
    void Register(ScreenUI& screen);
    ScreenUI* FindByClass(const ScreenClass& screenClass) const;
    ScreenUI* FindByName(std::string_view screenName) const;
    // The show sequence for a screen that was found; `notFound` is the line for one that was not.
    void ShowFound(ScreenUI* screen, const std::function<std::string()>& notFound);

    Layout layout_;
    std::vector<engine::Handle<ScreenUI>> _screens;
    // In registration order: the name lookup goes through it in that order.
    std::vector<Registration> _screenLookup;
    engine::Handle<ScreenUI> _activeScreen;
    bool isShowDialog_ = false;
    ModalCursor cursor_;
};

template <class T>
void MasterUI::Show() {
    const ScreenClass& screenClass = ScreenClassOf<T>();
    ShowFound(FindByClass(screenClass),
              [&] { return "Show() - Screen type '" + std::string(screenClass.name) + "' not found"; });
}

template <class T>
void MasterUI::ShowTransit() {
    Transit([registry = engine::MakeHandle(*this)] {
        if (MasterUI* self = registry.get()) self->Show<T>();
    });
}

template <class T>
T* MasterUI::Get() {
    const ScreenClass& screenClass = ScreenClassOf<T>();
    ScreenUI* screen = FindByClass(screenClass);
    if (screen == nullptr) {
        // The line says "Show()" here too, as the other lookups do.
        engine::log::Error("Show() - Screen type '" + std::string(screenClass.name) + "' not found");
        return nullptr;
    }
    return dynamic_cast<T*>(screen);
}

}  // namespace Game01::Scripts::UI
