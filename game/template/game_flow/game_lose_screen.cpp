#include "game/template/game_flow/game_lose_screen.h"

#include "game/core/game_preference.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_service.h"
#include "game/template/game_flow/template_screen_parts.h"
#include "game/template/game_flow/template_texts.h"

namespace MainGame::UI {

namespace {
using Services::AdsService::AdService;
using Services::AdsService::IAdService;
using Services::AdsService::Manager::RewardedState;
}  // namespace

void GameLoseScreen::OnShow() {
    if (IAdService* ads = AdService::instance.get()) {
        ads->HideBanner();
        ads->DisplayMRec(IAdService::PositionADS::BottomCenter);
    }
}

void GameLoseScreen::SetButtonsInteractable(bool interactable) {
    SetButtonInteractable(retryButton, interactable);
    SetButtonInteractable(skipButton, interactable);
}

void GameLoseScreen::RetryGame() {
    if (reloadStarted_ || rewardAsked_) return;
    reloadStarted_ = true;
    SetButtonsInteractable(false);
    IAdService* ads = AdService::instance.get();
    if (ads == nullptr) {
        ReloadScene();
        return;
    }
    engine::Handle<GameLoseScreen> self = engine::MakeHandle(*this);
    ads->ShowInter("GameLose", [self] {
        if (self) self->ReloadScene();
    });
}

void GameLoseScreen::SkipGame(engine::GameObject& button) {
    if (reloadStarted_ || rewardAsked_) return;
    IAdService* ads = AdService::instance.get();
    if (ads == nullptr) return;
    rewardAsked_ = true;
    SetButtonsInteractable(false);
    engine::Handle<GameLoseScreen> self = engine::MakeHandle(*this);
    engine::Handle<engine::GameObject> pressed = engine::MakeHandle(button);
    ads->ShowReward("SkipGame", [self, pressed](RewardedState state) {
        GameLoseScreen* screen = self.get();
        if (screen == nullptr) return;
        screen->rewardAsked_ = false;
        if (state != RewardedState::Completed) {
            ToastRewardNotGiven(state);
            screen->SetButtonsInteractable(true);
            return;
        }
        screen->reloadStarted_ = true;
        if (engine::GameObject* live = pressed.get()) live->SetActive(false);
        auto preference = Scripts::GameService::Preference::GamePreference::Instance();
        preference.SetLevel(preference.GetLevel() + 1);
        Services::Utils::ToolUtils::DelayFunction(
            *screen,
            [self] {
                if (self) self->ReloadScene();
            },
            kSkipReloadDelaySeconds);
    });
}

void GameLoseScreen::ReloadScene() { ReloadTemplateScene(); }

}  // namespace MainGame::UI
