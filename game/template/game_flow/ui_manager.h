#pragma once
// The template game's second scene manager: it opens the win, lose, rate and loading screens by
// their keys in the queued screen manager and hides the loading screen. It publishes itself into
// `Instance`.
//
//   UIManager::Instance->OpenGameWin();

#include <string_view>

#include "engine/kernel/handle.h"
#include "game/core/base_manager.h"
#include "game/template/game_flow/ui_manager_interface.h"

namespace MainGame::Controllers {

class UIManager final : public BaseManager<UIManager>, public Interfaces::IUIManager {
public:
    // The screens it opens; each name is the screen's key in the screen manager.
    enum class ScreenName { GameWinScreen = 0, GameLoseScreen = 1, RateMeDialog = 2, LoadingIngameScreen = 3 };
    static std::string_view KeyOf(ScreenName screen);

    static inline engine::Handle<Interfaces::IUIManager> Instance;

    explicit UIManager(engine::GameObject& owner) : BaseManager<UIManager>(owner) {}

    void Initial(UIManager& instance) override;

    void OpenGameWin() override;
    void OpenGameLose() override;
    void OpenRateDialog() override;
    void OpenLoadingIngameScreen() override;
    void HideLoadingIngameScreen() override;

private:
    static void Open(ScreenName screen);
};

}  // namespace MainGame::Controllers
