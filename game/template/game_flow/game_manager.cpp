/*
 * Keeps the lobby number and the money as reactive properties and turns changes of the number into
 * win or lose screens. Initial fills both from their starting values, subscribes to the number,
 * then starts the delayed notification setup and the adverts. Every change of money made here
 * passes through SaveCash, which keeps the property and the stored preference equal.
 */
#include "game/template/game_flow/game_manager.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/scene.h"
#include "engine/math/color.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_service.h"
#include "game/services/analytics/notification_manager.h"
#include "game/template/game_flow/ui_manager.h"

namespace MainGame::Controllers {

namespace {
using Services::AdsService::AdService;
using Services::AdsService::IAdService;
}  // namespace

GameManager::GameManager(engine::GameObject& owner, sdk::NotificationsSdk* notifications)
    : BaseManager<GameManager>(owner),
      preferenceService(Scripts::GameService::Preference::GamePreference::Instance()),
      notifications_(notifications) {}

// `instance` is the manager that serves, which may be another object than this one.
void GameManager::Initial(GameManager& instance) {
    Instance = engine::MakeHandle(instance).As<Interfaces::IGameManager>();
    // A copy that is going away publishes the one that serves and sets nothing up.
    if (&instance != this) return;

    cashData.SetValue(preferenceService.GetCash());
    numberValue.SetValue(kStartNumber);
    // Subscribing reports the current value at once; 5 lies between the limits, so OnNumberChanged
    // ignores it and no screen opens at the start.
    numberWatch_ = numberValue.Subscribe([this](std::int32_t value) { OnNumberChanged(value); });
    if (!preferenceService.IsPlayedGame()) preferenceService.SetPlayedGame(true);

    Services::Utils::ToolUtils::DelayFunction(
        *this, [this] { RegisterNotifications(); }, kNotificationDelaySeconds);
    LoadAdverts();
}

// Five steps up from 5 reach 10 and open the win screen, five down reach 0 and open the lose
// screen. Setting the number back calls this method again with 5, which returns at the first line;
// kStartNumber must therefore stay strictly between the two limits, or the calls would not end.
void GameManager::OnNumberChanged(std::int32_t value) {
    if (value > kLoseNumber && value < kWinNumber) return;
    // Without a UI manager no screen opens, but the number still goes back to its start.
    if (Interfaces::IUIManager* ui = UIManager::Instance.get()) {
        if (value >= kWinNumber)
            ui->OpenGameWin();
        else
            ui->OpenGameLose();
    }
    numberValue.SetValue(kStartNumber);
}

void GameManager::RegisterNotifications() {
    const Services::NotificationService::NotificationManager notifications(engine(), notifications_);
    StartRoutine(notifications.CheckRegisterNotificationChannel());
}

// The hiding comes after all the loading, leaving it to the screens to show what they need, as the
// win and lose screens do with the medium rectangle. Without an advert service nothing is loaded.
void GameManager::LoadAdverts() {
    IAdService* ads = AdService::instance.get();
    if (ads == nullptr) return;
    ads->LoadBanner(IAdService::PositionADS::BottomCenter, IAdService::AdsColor{0.0f, 0.0f, 0.0f, 0.0f});
    ads->LoadInters();
    ads->LoadReward();
    ads->LoadMrec();
    ads->LoadCollapsible();
    ads->HideBanner();
    ads->HideCollapsible();
    ads->HideMRec();
}

// The property changes first, so its subscribers run before the new amount is in the preference;
// they should read the value they are given or GetCash.
void GameManager::SaveCash(std::int32_t cash) {
    cashData.SetValue(cash);
    preferenceService.SetCash(cash);
}

// Reads the live property: an amount written straight to the preference is not seen until Initial
// runs again.
std::int32_t GameManager::GetCash() const { return cashData.Value(); }
void GameManager::AddCash(std::int32_t value) { SaveCash(GetCash() + value); }
void GameManager::MinusCash(std::int32_t value) { SaveCash(GetCash() - value); }
void GameManager::IncreaseNumber() { numberValue.SetValue(numberValue.Value() + 1); }
void GameManager::DecreaseNumber() { numberValue.SetValue(numberValue.Value() - 1); }

void GameManager::ReloadScene() { engine().LoadScene(engine().activeScene().name()); }

}  // namespace MainGame::Controllers
