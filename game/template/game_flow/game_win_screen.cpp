#include "game/template/game_flow/game_win_screen.h"

#include <string>

#include "engine/kernel/engine.h"
#include "game/core/game_preference.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_service.h"
#include "game/template/game_flow/game_manager.h"
#include "game/template/game_flow/template_screen_parts.h"
#include "game/template/game_flow/template_texts.h"
#include "game/ui/toast/toast_ui_script.h"

namespace MainGame::UI {

namespace {
using Services::AdsService::AdService;
using Services::AdsService::IAdService;
using Services::AdsService::Manager::RewardedState;
using Services::Utils::ToolUtils;

std::int32_t Money() {
    const auto* game = Controllers::GameManager::Instance.get();
    return game != nullptr ? game->GetCash() : 0;
}
}  // namespace

void GameWinScreen::OnShow() {
    ShowTotal();
    currentReward = engine().random().Range(kMinReward, kMaxReward + 1);
    if (engine::Text* bonus = cashBonus.get()) bonus->SetText(std::to_string(currentReward));
    if (auto* game = Controllers::GameManager::Instance.get()) game->AddCash(currentReward);
    auto preference = Scripts::GameService::Preference::GamePreference::Instance();
    preference.SetLevel(preference.GetLevel() + 1);
    if (IAdService* ads = AdService::instance.get()) {
        ads->HideBanner();
        ads->DisplayMRec(IAdService::PositionADS::BottomCenter);
    }
}

void GameWinScreen::ShowTotal() {
    if (engine::Text* total = cashTotal.get()) total->SetText(std::to_string(Money()));
}

void GameWinScreen::SetButtonsInteractable(bool interactable) {
    SetButtonInteractable(nextButton, interactable);
    SetButtonInteractable(doubleButton, interactable);
}

void GameWinScreen::NextGame(engine::GameObject& button) {
    if (reloadStarted_ || rewardAsked_) return;
    reloadStarted_ = true;
    SetButtonsInteractable(false);
    ShowTotal();
    button.SetActive(false);
    engine::Handle<GameWinScreen> self = engine::MakeHandle(*this);
    ToolUtils::DelayFunction(
        *this,
        [self] {
            IAdService* ads = AdService::instance.get();
            if (ads == nullptr) {
                ReloadTemplateScene();
                return;
            }
            ads->ShowInter("GameWin", [self] {
                if (self) self->ReloadScene();
            });
        },
        kReloadDelaySeconds);
}

void GameWinScreen::DoubleRewarded(engine::GameObject& button) {
    if (reloadStarted_ || rewardAsked_) return;
    IAdService* ads = AdService::instance.get();
    if (ads == nullptr) return;
    rewardAsked_ = true;
    SetButtonsInteractable(false);
    engine::Handle<GameWinScreen> self = engine::MakeHandle(*this);
    engine::Handle<engine::GameObject> pressed = engine::MakeHandle(button);
    ads->ShowReward("CashBonus", [self, pressed](RewardedState state) {
        GameWinScreen* screen = self.get();
        if (screen == nullptr) return;
        screen->rewardAsked_ = false;
        if (state != RewardedState::Completed) {
            ToastRewardNotGiven(state);
            screen->SetButtonsInteractable(true);
            return;
        }
        screen->reloadStarted_ = true;
        if (engine::GameObject* live = pressed.get()) live->SetActive(false);
        if (auto* game = Controllers::GameManager::Instance.get()) game->AddCash(screen->currentReward);
        screen->ShowTotal();
        ToolUtils::DelayFunction(
            *screen,
            [self] {
                if (self) self->ReloadScene();
            },
            kReloadDelaySeconds);
    });
}

void GameWinScreen::ReloadScene() { ReloadTemplateScene(); }

}  // namespace MainGame::UI
