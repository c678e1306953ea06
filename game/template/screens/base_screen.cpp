/*
 * Implements a screen's own side of its life, while the manager decides when each step happens.
 * Initialize must come first, since it stores the manager and subscribes to the show and hide
 * events that all screens share. ActiveScreen and DeActiveScreen then set the state flags and hand
 * over to the virtual transition hooks, whose base versions finish at once. Requests made from a
 * screen are passed on to its manager, or logged and ignored when it has none.
 */
#include "game/template/screens/base_screen.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "game/template/screens/screen_manager.h"

namespace ScreenMgr {

BaseScreen::~BaseScreen() { Unsubscribe(); }

// Id 0 means not subscribed, so calling this twice, or on a screen that was never initialised,
// does nothing.
void BaseScreen::Unsubscribe() {
    if (showListener_ != 0) ScreenManager::onScreenShow.RemoveListener(showListener_);
    if (hideListener_ != 0) ScreenManager::onScreenHide.RemoveListener(hideListener_);
    showListener_ = hideListener_ = 0;
}

// The order is stored before sorting so that the sort can see it. Before Initialize there is no
// manager and the value is just kept.
void BaseScreen::SetSortingOrder(std::int32_t order) {
    _sortingOrder = order;
    if (ScreenManager* manager = _screenManager.get()) manager->SortScreens();
}

void BaseScreen::Initialize(ScreenManager& screenManager) {
    _screenManager = engine::MakeHandle(screenManager);
    if (engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>()) canvasGroup_ = engine::MakeHandle(*group);
    // A second Initialize would otherwise leave the old listeners in place and lose their ids.
    Unsubscribe();
    // The events are shared by every screen; the handle keeps a destroyed screen out of them.
    const auto changed = [self = engine::MakeHandle(*this)](BaseScreen& screen) {
        if (BaseScreen* me = self.get()) me->OnScreensChanged(screen);
    };
    showListener_ = ScreenManager::onScreenShow.AddListener(changed);
    hideListener_ = ScreenManager::onScreenHide.AddListener(changed);
}

void BaseScreen::ActiveScreen() {
    isShowing_ = true;
    // Set before OnAnimationIn, because the base hook clears it within that call; set afterwards,
    // it would stay true and the screen would count as transitioning for good.
    _isTransitioningIn = true;
    gameObject().SetActive(true);
    // The last sibling is drawn in front: under a parent with four children the index becomes 3. A
    // screen without a parent keeps its place.
    if (engine::Transform* parent = transform().parent()) transform().SetSiblingIndex(parent->childCount() - 1);
    OnAnimationIn();
    OnShow();
}

void BaseScreen::DeActiveScreen() {
    _isTransitioningOut = true;
    // Cleared before the hook runs, so onHide listeners already see the screen as not showing even
    // when the transition ends at once.
    isShowing_ = false;
    OnAnimationOut();
    engine::log::Info("RedFlag deactive screen: " + gameObject().name());
}

// The screen that changed does not matter, only which one is current now. Screens that have not
// opted in, or that lack a canvas group, keep their raycast setting.
void BaseScreen::OnScreensChanged(BaseScreen& /*screen*/) {
    if (!getControlOfRaycastChatching) return;
    engine::CanvasGroup* group = canvasGroup_.get();
    const ScreenManager* manager = _screenManager.get();
    if (group == nullptr || manager == nullptr) return;
    group->SetBlocksRaycasts(manager->Current() == this);
}

void BaseScreen::OnAnimationIn() {
    // Cleared before the event so that its listeners find the transition finished.
    _isTransitioningIn = false;
    onShow.Invoke(*this);
}

void BaseScreen::OnAnimationOut() {
    engine::log::Info("Base screen on animation out");
    _isTransitioningOut = false;
    transform().SetSiblingIndex(0);
    onHide.Invoke(*this);
    OnHide();
    // Destruction comes last, so the listeners and OnHide still work with a whole screen. An
    // override that never calls this base hook leaves the screen alive and transitioning.
    engine().Destroy(gameObject());
}

ScreenManager* BaseScreen::ManagerFor(std::string_view what) const {
    ScreenManager* manager = _screenManager.get();
    if (manager == nullptr)
        engine::log::Error("Screen '" + gameObject().name() + "': " + std::string(what) +
                           " needs the screen manager that created the screen, and there is none");
    return manager;
}

void BaseScreen::HideScreen() {
    // Hides exactly this instance; the overload below goes by key and may reach a different
    // screen.
    if (ScreenManager* manager = ManagerFor("HideScreen")) manager->Hide(this);
}

void BaseScreen::HideScreen(std::string_view screenName) {
    if (ScreenManager* manager = ManagerFor("HideScreen")) manager->Hide(screenName);
}

void BaseScreen::ShowSreen(std::string_view screenName) {
    if (ScreenManager* manager = ManagerFor("ShowSreen")) manager->Show(screenName);
}

BaseScreen* BaseScreen::ShowScreen(std::string_view screenName, std::any data) {
    ScreenManager* manager = ManagerFor("ShowScreen");
    return manager != nullptr ? manager->Show(screenName, std::move(data)) : nullptr;
}

BaseScreen* BaseScreen::ShowScreen(const ScreenType& type, std::any data) {
    ScreenManager* manager = ManagerFor("ShowScreen");
    return manager != nullptr ? manager->Show(type, std::move(data)) : nullptr;
}

// Without a manager the answer is false and `screen` is left unwritten.
bool BaseScreen::IsShowingScreen(std::string_view screenName, BaseScreen** screen) const {
    ScreenManager* manager = ManagerFor("IsShowingScreen");
    return manager != nullptr && manager->IsShowingScreen(screenName, screen);
}

void BaseScreen::HideAll() {
    if (ScreenManager* manager = ManagerFor("HideAll")) manager->HideAll();
}

void BaseScreen::ShowDefault() {
    if (ScreenManager* manager = ManagerFor("ShowDefault")) manager->ShowDefault();
}

}  // namespace ScreenMgr
