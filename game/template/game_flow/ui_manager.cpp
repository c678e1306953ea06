/*
 * Translates the controllers' requests for particular screens into string keys for the shared
 * screen manager. That manager is looked up on each call, so it may appear or go away after this
 * object is created. Controllers reach this class through the static handle that Initial fills.
 */
#include "game/template/game_flow/ui_manager.h"

#include "engine/kernel/log.h"
#include "game/template/screens/screen_manager.h"

namespace MainGame::Controllers {

std::string_view UIManager::KeyOf(ScreenName screen) {
    switch (screen) {
        case ScreenName::GameWinScreen: return "GameWinScreen";
        case ScreenName::GameLoseScreen: return "GameLoseScreen";
        case ScreenName::RateMeDialog: return "RateMeDialog";
        case ScreenName::LoadingIngameScreen: return "LoadingIngameScreen";
    }
    // Reached only by a value outside the enum, which a cast can produce.
    return "";
}

// Stored as the interface, so another implementation can take its place, as the tests' recorder
// does.
void UIManager::Initial(UIManager& instance) { Instance = engine::MakeHandle(instance).As<Interfaces::IUIManager>(); }

// Without a screen manager the request is logged and dropped; it is not kept for later.
void UIManager::Open(ScreenName screen) {
    ScreenMgr::ScreenManager* screens = ScreenMgr::ScreenManager::Instance.get();
    if (screens == nullptr) {
        engine::log::Error("UIManager: no screen manager to open " + std::string(KeyOf(screen)) + " with");
        return;
    }
    screens->Show(KeyOf(screen));
}

void UIManager::OpenGameWin() { Open(ScreenName::GameWinScreen); }
void UIManager::OpenGameLose() { Open(ScreenName::GameLoseScreen); }
void UIManager::OpenRateDialog() { Open(ScreenName::RateMeDialog); }
void UIManager::OpenLoadingIngameScreen() { Open(ScreenName::LoadingIngameScreen); }

void UIManager::HideLoadingIngameScreen() {
    // Stays silent without a manager, unlike Open: there is then no screen to hide.
    if (ScreenMgr::ScreenManager* screens = ScreenMgr::ScreenManager::Instance.get())
        screens->Hide(KeyOf(ScreenName::LoadingIngameScreen));
}

}  // namespace MainGame::Controllers
