/*
 * Runs each interstitial request through its gates, an optional wait and the SDK's show call, and
 * ends it in ResumeToGame, which calls the stored continuation. There is room for one source, one
 * continuation and one show number, so requestPending_ guards them: it is raised once the gates
 * are passed and lowered before this code calls ResumeToGame. The SDK reports back through the
 * listener set in the constructor; display, close and failure callbacks touch the request only if
 * they carry its show number. A close, a failed display or the lack of a ready unit restarts the
 * waterfall at index 0.
 */
#include "game/services/ads/interstitial_ad_manager.h"

#include <utility>

#include "game/core/game_logger.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_managers.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/rewarded_ad_manager.h"
#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/remote_config_values.h"

namespace MainGame::Services::AdsService::Manager {

using Constants::ConfigConstants;
using FirebaseService::RemoteConfigValues;
using Utils::GameLogger;
using Utils::ToolUtils;

namespace {
constexpr double kResumeWaitSeconds = 0.5;
// Displays are counted while the stored count is below this: at 19 one is still counted and
// reported, at 20 no longer.
constexpr int kCountedDisplays = 20;
}  // namespace

InterstitialAdManager& InterstitialAdManager::Instance() { return AdManagers::Current().Interstitial(); }

InterstitialAdManager::InterstitialAdManager(AdManagers& owner)
    : AdManager(owner),
      waterfall_(
          sdk::FullScreenFormat::Interstitial, ReadUnitList(ConfigConstants::KeyListInterstitialId, "Interstitial"),
          "Interstitial", [this](std::function<void()> action, double seconds) { return Delay(std::move(action), seconds); },
          [this](engine::RoutineHandle& handle) { StopDelay(handle); }) {
    sdk::MediationSdk* mediation = sdk();
    if (mediation == nullptr) return;
    sdk::FullScreenAdListener listener;
    listener.onLoaded = [this](const std::string& unit, const sdk::MediationAdInfo& info) {
        GameLogger::Log("Interstitial " + unit + " is ready");
        waterfall_.OnLoaded();
        eventTrackingService.InterReady(info.networkName);
    };
    listener.onLoadFailed = [this](const std::string& unit, const sdk::MediationErrorInfo& error) {
        const std::string code(sdk::MediationErrorName(error.code));
        GameLogger::Log("Interstitial ad " + unit + " load failed with code " + code + " and message " + error.message);
        // The lambda holds code and error by reference, so it is valid only until this callback
        // returns.
        waterfall_.OnLoadFailed(sdk(), unit, [&] { eventTrackingService.InterLoadFailed(code, error.message); });
    };
    listener.onDisplayed = [this](const std::string&, const sdk::MediationAdInfo& info) { OnDisplayed(info); };
    listener.onClicked = [this](const std::string& unit, const sdk::MediationAdInfo& info) {
        GameLogger::Log("Interstitial " + unit + " ad clicked");
        eventTrackingService.InterClick(_currentIntersSource, info.networkName);
    };
    listener.onHidden = [this](const std::string&, const sdk::MediationAdInfo& info) { OnHidden(info); };
    listener.onDisplayFailed = [this](const std::string&, const sdk::MediationErrorInfo& error,
                                      const sdk::MediationAdInfo& info) { OnDisplayFailed(error, info); };
    listener.onRevenuePaid = [this](const std::string&, const std::optional<sdk::MediationAdInfo>& info) {
        eventTrackingService.AdRevenuePaidEvent(info);
    };
    mediation->SetListener(sdk::FullScreenFormat::Interstitial, std::move(listener));
}

InterstitialAdManager::~InterstitialAdManager() {
    // The listener's lambdas hold this; an empty listener takes their place so that the SDK cannot
    // call into a destroyed manager.
    if (sdk::MediationSdk* mediation = sdk()) mediation->SetListener(sdk::FullScreenFormat::Interstitial, {});
}

sdk::MediationSdk* InterstitialAdManager::sdk() const { return owner_.sdks().mediation; }

void InterstitialAdManager::LoadInterstitial(int index) {
    if (!IsEnableAds()) return;
    waterfall_.Load(sdk(), index);
}

std::optional<std::string> InterstitialAdManager::ReadyAdUnitId() const { return waterfall_.ReadyAdUnitId(sdk()); }

// The comparison is strict and in whole seconds: with an interval of 30 and a last close at 1000,
// 1030 is still too early and 1031 is enough. A clock set back gives a negative difference, which
// fails for any interval of zero or more.
bool InterstitialAdManager::IsEnoughTimeToShow() const {
    const std::int64_t since = ToolUtils::GetCurrentUnixTimestampSeconds() - preferenceService.GetLastTimeShowInters();
    return since > RemoteConfigValues::GetLong(ConfigConstants::KeyAdsInterval);
}

// True does not promise an advert: a request still waiting and the frame-rate floor are not looked
// at here.
bool InterstitialAdManager::IsAvailableToShow() const {
    return IsEnableAds() && IsEnoughTimeToShow() && !isShowingAds_ && !RewardedAdManager::Instance().IsShowingAds() &&
           ReadyAdUnitId().has_value();
}

// Whether a unit is ready is left to ShowReadyOrGiveUp, which also reports the reason when none
// is. Resume requests skip the interval.
bool InterstitialAdManager::PassesGates(bool isResumeAd) const {
    const bool enabled = isResumeAd ? IsEnableResumeAds() : IsEnableAds();
    if (!enabled) return false;
    if (!isResumeAd && !IsEnoughTimeToShow()) return false;
    // requestPending_ covers the resume wait, when isShowingAds_ is still false. Without it a
    // second request would overwrite the source and continuation of the waiting one.
    return !RewardedAdManager::Instance().IsShowingAds() && !isShowingAds_ && !requestPending_;
}

void InterstitialAdManager::ShowInterstitial(std::string intersSource, std::function<void()> callbackAfterShowInter,
                                             bool isResumeAd) {
    if (isResumeAd) {
        // Tested before the suppress flag, so a return while an interstitial is on screen does not
        // use that flag up.
        if (isShowingAds_) return;
        if (DontShowResumeAds) {
            DontShowResumeAds = false;
            return;
        }
    }
    // A refused request never touches the one that waits or shows: its own continuation runs.
    if (!PassesGates(isResumeAd)) {
        if (callbackAfterShowInter) callbackAfterShowInter();
        return;
    }
    _currentIntersSource = std::move(intersSource);
    _callbackEndInter = std::move(callbackAfterShowInter);
    requestPending_ = true;
    if (!isResumeAd) {
        ShowReadyOrGiveUp(_currentIntersSource);
        return;
    }
    const std::uint64_t request = ++requestCount_;
    // If the delay cannot be started, nothing would call ContinueResume, and a request left
    // pending would make PassesGates refuse every later one. It is therefore ended here.
    if (!Delay([this, request] { ContinueResume(request); }, kResumeWaitSeconds)) {
        requestPending_ = false;
        ResumeToGame();
    }
}

// Second half of a resume request, after the wait. It repeats the gate tests itself instead of
// calling PassesGates, which would refuse because this very request has set requestPending_.
void InterstitialAdManager::ContinueResume(std::uint64_t request) {
    if (request != requestCount_ || !requestPending_) return;
    if (AdService::isBannerClick) {
        // The tap is used up by this request, so the next return is judged afresh.
        AdService::isBannerClick = false;
        requestPending_ = false;
        ResumeToGame();
        return;
    }
    // Things may have changed during the wait.
    if (!IsEnableResumeAds() || RewardedAdManager::Instance().IsShowingAds() || isShowingAds_) {
        requestPending_ = false;
        ResumeToGame();
        return;
    }
    ShowReadyOrGiveUp(_currentIntersSource);
}

// Both callers pass _currentIntersSource itself, so the reference changes its text as soon as
// another request is accepted.
void InterstitialAdManager::ShowReadyOrGiveUp(const std::string& intersSource) {
    eventTrackingService.InterCanShow(intersSource);
    const std::optional<std::string> unit = ReadyAdUnitId();
    if (unit) {
        // The last frame rate must be above the floor: with a floor of 20, 20 is refused and 21
        // shows. A refusal starts no load, since the unit is still ready.
        if (RemoteConfigValues::GetLong(ConfigConstants::KeyMinFPSInters) < preferenceService.GetLastGameFPS()) {
            // The flag counts from the show call, not from OnDisplayed. The request stays pending
            // until OnHidden or OnDisplayFailed ends it.
            isShowingAds_ = true;
            showNumber_ = sdk()->Show(sdk::FullScreenFormat::Interstitial, *unit);
            return;
        }
        eventTrackingService.InterNotReady(intersSource, AdsFailReason::LowFPS);
        requestPending_ = false;
        ResumeToGame();
        return;
    }
    // Lowered before the continuation runs, or a request made inside it would be refused as one
    // too many.
    requestPending_ = false;
    const std::string source = intersSource;  // the continuation may start a new request
    ResumeToGame();
    LoadInterstitial(0);
    eventTrackingService.InterNotReady(source, ToolUtils::IsInternetAvailable() ? AdsFailReason::NoFills
                                                                                : AdsFailReason::NoInternet);
}

// Both tests matter. showNumber_ keeps its value after a close, so the pending test stops a
// repeated close from ending the same request twice; once show 8 has been made, a callback
// numbered 7 fails the number test.
bool InterstitialAdManager::IsCurrentAdvert(const sdk::MediationAdInfo& info) const {
    return requestPending_ && info.showNumber == showNumber_;
}

void InterstitialAdManager::OnDisplayed(const sdk::MediationAdInfo& info) {
    GameLogger::Log("Interstitial " + info.adUnitIdentifier + " show succeeded");
    if (!IsCurrentAdvert(info)) return;
    isShowingAds_ = true;
    eventTrackingService.InterShow(_currentIntersSource, info.networkName);
    if (preferenceService.GetCountInterShow() < kCountedDisplays) {
        preferenceService.IncreaseInterShow();
        eventTrackingService.CountInterShow(preferenceService.GetCountInterShow());
    }
}

// The order matters because the continuation may ask for another advert. The close time is stored
// first, so that request is held to the interval; both flags are down, so it is not refused as a
// duplicate; and the close event is sent while _currentIntersSource still names this advert.
void InterstitialAdManager::OnHidden(const sdk::MediationAdInfo& info) {
    GameLogger::Log("Interstitial " + info.adUnitIdentifier + " ad closed");
    if (!IsCurrentAdvert(info)) return;
    LoadInterstitial(0);
    preferenceService.SetLastTimeShowInters(ToolUtils::GetCurrentUnixTimestampSeconds());
    isShowingAds_ = false;
    requestPending_ = false;
    eventTrackingService.InterClose(_currentIntersSource, info.networkName);
    ResumeToGame();
}

// Unlike a close, a failed display leaves the last-show time alone, so it does not restart the
// interval.
void InterstitialAdManager::OnDisplayFailed(const sdk::MediationErrorInfo& error, const sdk::MediationAdInfo& info) {
    const std::string code(sdk::MediationErrorName(error.code));
    GameLogger::Log("Interstitial " + info.adUnitIdentifier + " show failed with code " + code + " and message " +
                    error.message);
    if (!IsCurrentAdvert(info)) return;
    isShowingAds_ = false;
    requestPending_ = false;
    eventTrackingService.InterShowFail(_currentIntersSource, info.networkName, code);
    ResumeToGame();
    LoadInterstitial(0);
}

void InterstitialAdManager::ResumeToGame() {
    std::function<void()> callback = std::move(_callbackEndInter);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
    // call then finds nothing to run.
    _callbackEndInter = nullptr;
    GameLogger::Log("Interstitial resume to game with callback check null = " + std::string(callback ? "False" : "True"));
    if (callback) callback();
}

}  // namespace MainGame::Services::AdsService::Manager
