/*
 * Keeps the lobby's texts up to date and passes its button clicks on to the game manager, the
 * advert service, the review service and the UI manager. OnShow subscribes to the number and the
 * money and writes the level. The button methods keep no state of their own; those that need a
 * service look it up at the click and do nothing when it is absent.
 */
#include "game/template/game_flow/lobby_screen.h"

#include <string>

#include "game/core/game_preference.h"
#include "game/services/ads/ad_service.h"
#include "game/services/analytics/in_app_review_service.h"
#include "game/template/game_flow/game_manager.h"
#include "game/template/game_flow/template_texts.h"
#include "game/template/game_flow/ui_manager.h"
#include "game/ui/toast/toast_ui_script.h"

namespace MainGame::UI {

namespace {
using Services::AdsService::AdService;
using Services::AdsService::IAdService;
using Services::AdsService::Manager::RewardedState;

Controllers::Interfaces::IGameManager* Game() { return Controllers::GameManager::Instance.get(); }
IAdService* Ads() { return AdService::instance.get(); }

void SetNumberText(const engine::Handle<engine::Text>& text, std::int32_t value) {
    if (engine::Text* live = text.get()) live->SetText(std::to_string(value));
}
}  // namespace

void LobbyScreen::OnShow() {
    if (Controllers::Interfaces::IGameManager* game = Game()) {
        // The callbacks hold a plain `this`, so the subscriptions are kept in members and must not
        // outlive the screen.
        numberWatch_ = game->CurrentNumber().Subscribe([this](std::int32_t v) { SetNumberText(numberValue, v); });
        cashWatch_ = game->CurrentCash().Subscribe([this](std::int32_t v) { SetNumberText(cashValue, v); });
    }
    // Unlike the number and the money, the level is read once for each show; a level raised while
    // the lobby is up appears at the next OnShow.
    if (engine::Text* level = levelTxt.get())
        level->SetText(FormatNumber(kLevelFormat, Scripts::GameService::Preference::GamePreference::Instance().GetLevel()));
}

void LobbyScreen::IncreaseNumber() {
    if (auto* game = Game()) game->IncreaseNumber();
}

void LobbyScreen::DecreaseNumber() {
    if (auto* game = Game()) game->DecreaseNumber();
}

void LobbyScreen::TestPopup() { ShowPopupMessage("This is a test popup message"); }

void LobbyScreen::TestNativeReview() {
    auto* review = Services::RatingService::InAppReviewService::instance.get();
    if (review == nullptr) return;
    // The dialog opens only if the review service runs this callback, and the UI manager is looked
    // up at that moment, not when the button was clicked.
    review->RateAndReview([] {
        if (auto* ui = Controllers::UIManager::Instance.get()) ui->OpenRateDialog();
    });
}

void LobbyScreen::TestDialogReview() {
    if (auto* ui = Controllers::UIManager::Instance.get()) ui->OpenRateDialog();
}

void LobbyScreen::TestShowBanner() {
    if (auto* ads = Ads()) ads->DisplayBanner();
}
void LobbyScreen::TestHideBanner() {
    if (auto* ads = Ads()) ads->HideBanner();
}
void LobbyScreen::TestShowCollapsible() {
    if (auto* ads = Ads()) ads->DisplayCollapsible();
}
void LobbyScreen::TestHideCollapsible() {
    if (auto* ads = Ads()) ads->HideCollapsible();
}
void LobbyScreen::TestShowMrec() {
    if (auto* ads = Ads()) ads->DisplayMRec(IAdService::PositionADS::BottomCenter);
}
void LobbyScreen::TestHideMrec() {
    if (auto* ads = Ads()) ads->HideMRec();
}
void LobbyScreen::TestShowInters() {
    if (auto* ads = Ads()) ads->ShowInter("Lobby", [] {});
}

void LobbyScreen::TestShowReward() {
    IAdService* ads = Ads();
    if (ads == nullptr) return;
    // The callback captures nothing, so it may run after the lobby is gone. A completed video only
    // shows a toast here; no money is paid.
    ads->ShowReward("Test", [](RewardedState state) {
        if (state == RewardedState::Completed)
            QuenzoLibs::ToastUI::ToastUIScript::ShowToast(kRewardGranted);
        else
            ToastRewardNotGiven(state);
    });
}

void LobbyScreen::OpenSettings() { ShowSreen("SettingDialog"); }
void LobbyScreen::OpenShop() { ShowSreen("ShopScreen"); }

}  // namespace MainGame::UI
