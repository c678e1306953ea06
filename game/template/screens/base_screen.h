#pragma once
// The base of every screen of the template shell's queued screen manager (screen_manager.h).
//
// Life of a screen instance: the manager creates it inactive (Show), initialises it, activates it
// when its queued show step runs (ActiveScreen: the in-transition, then OnShow), and when its hide
// step runs starts its out-transition (DeActiveScreen), at whose end the screen destroys itself.
// Every show of a key creates a new instance; an instance is never shown twice.
//
// Transitions: OnAnimationIn and OnAnimationOut are the transitions' hooks. A class that overrides
// one calls the base hook when its transition ends; until then the screen counts as transitioning
// and holds back the manager's queue. The base hooks end their transition at once.
//
// A screen class derives from ScreenOf (below) and registers the template that builds it with
// ScreenClasses (screen_classes.h); a screen asset in the resources folder names the class.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_event.h"
#include "game/template/screens/screen_type.h"

namespace ScreenMgr {

class ScreenManager;

class BaseScreen : public engine::Component {
public:
    explicit BaseScreen(engine::GameObject& owner) : engine::Component(owner) {}
    ~BaseScreen() override;

    // Raised when the in-transition ends, and when the out-transition ends.
    engine::UiEvent<BaseScreen&> onShow;
    engine::UiEvent<BaseScreen&> onHide;

    // The manager hides its current top screen before showing this one.
    bool hideCurrent = false;
    // The manager waits until no showing screen is transitioning before showing this one.
    bool showAfterBeforeScreensDone = true;
    // The screen takes pointer input only while it is the manager's current screen.
    bool getControlOfRaycastChatching = false;
    // A new show of the same key does not replace a showing instance.
    bool isPopup = false;
    // The data given to the manager's Show.
    std::any transitionData;

    virtual const ScreenType& screenType() const { return ScreenTypeOf<BaseScreen>(); }

    // Drawing order among the showing screens: higher is in front. Setting it re-sorts them.
    std::int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order);

    bool IsShowing() const { return isShowing_; }
    bool IsTransitioning() const { return _isTransitioningIn || _isTransitioningOut; }
    bool IsTransitioningIn() const { return _isTransitioningIn; }
    bool IsTransitioningOut() const { return _isTransitioningOut; }
    ScreenManager* screenManager() const { return _screenManager.get(); }
    engine::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }

    // --- called by the manager ---
    void Initialize(ScreenManager& screenManager);
    void ActiveScreen();
    void DeActiveScreen();
    // Another screen showed or started hiding: with getControlOfRaycastChatching the screen
    // blocks pointer rays exactly while it is the manager's current screen.
    void OnScreensChanged(BaseScreen& screen);

    // --- hooks ---
    // Called after the in-transition has started; screens fill their content here. Empty.
    virtual void OnShow() {}
    // Called at the end of the out-transition, just before the screen is destroyed. Empty.
    virtual void OnHide() {}
    // Ends the in-transition: raises onShow.
    virtual void OnAnimationIn();
    // Ends the out-transition: moves the screen to the back, raises onHide, runs OnHide and
    // destroys the screen.
    virtual void OnAnimationOut();

    // --- forwarding to the owning manager ---
    void HideScreen();
    void HideScreen(std::string_view screenName);
    template <class T>
    void HideScreen();
    // Spelled so on purpose: the name buttons are wired with.
    void ShowSreen(std::string_view screenName);
    BaseScreen* ShowScreen(std::string_view screenName, std::any data = {});
    BaseScreen* ShowScreen(const ScreenType& type, std::any data = {});
    template <class T>
    T* ShowScreen(std::any data = {});
    bool IsShowingScreen(std::string_view screenName, BaseScreen** screen = nullptr) const;
    template <class T>
    bool IsShowingScreen(T** screen = nullptr) const;
    void HideAll();
    void ShowDefault();

    // Shows a SimplePopup with these texts and actions (simple_popup.h).
    void ShowPopupMessage(std::string message, std::optional<std::string> title = std::nullopt,
                          std::optional<std::string> positiveText = std::nullopt,
                          std::optional<std::string> negativeText = std::nullopt, std::function<void()> positiveAction = {},
                          std::function<void()> negativeAction = {});

protected:
    // The manager, with an error line naming the screen and `what` when there is none.
    ScreenManager* ManagerFor(std::string_view what) const;

    bool _isTransitioningIn = false;
    bool _isTransitioningOut = false;

private:
    void Unsubscribe();

    engine::Handle<engine::CanvasGroup> canvasGroup_;
    engine::Handle<ScreenManager> _screenManager;
    std::int32_t _sortingOrder = 0;
    bool isShowing_ = false;
    std::size_t showListener_ = 0;
    std::size_t hideListener_ = 0;
};

template <class Self, TypeName Name, class Parent = BaseScreen>
class ScreenOf : public Parent {
public:
    static_assert(std::is_base_of_v<BaseScreen, Parent>, "a screen class extends BaseScreen or another screen class");
    using ParentScreen = Parent;
    static constexpr auto kScreenTypeName = Name;

    using Parent::Parent;

    const ScreenType& screenType() const override { return ScreenTypeOf<Self>(); }
};

}  // namespace ScreenMgr
