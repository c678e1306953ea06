/*
 * Keeps a single app-open advert from the AdMob SDK: shows it on request, and replaces it in the
 * background afterwards. LoadAndShowIfAvailable notes the kind of request and its continuation,
 * and ReloadAOA then shows the advert it holds or starts a load whose completion may show it. A
 * close, a failed show and a failed load all meet in CallBackOnce, for the caller, and ResetAoa,
 * for the next load. _isResumeAds and _callBack describe the latest request, since each new one
 * overwrites them.
 */
#include "game/services/ads/open_ads_manager.h"

#include <utility>

#include "game/core/game_logger.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_managers.h"
#include "game/services/ads/ad_service.h"
#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/remote_config_values.h"

namespace MainGame::Services::AdsService::Manager {

using Constants::ConfigConstants;
using FirebaseService::RemoteConfigValues;
using Utils::GameLogger;
using Utils::ToolUtils;

namespace {
constexpr double kResetWaitSeconds = 0.5;
}

OpenAdsManager& OpenAdsManager::Instance() { return AdManagers::Current().OpenAds(); }

OpenAdsManager::OpenAdsManager(AdManagers& owner) : AdManager(owner) {}

OpenAdsManager::~OpenAdsManager() {
    // The advert is shared and may outlive the manager, while its events hold this; empty events
    // cut that link. Loads still under way are covered by self_.
    if (_ad) _ad->SetEvents({});
}

void OpenAdsManager::CallBackOnce() {
    std::function<void()> callBack = std::move(_callBack);
    // Cleared before the call, so that a continuation which makes a new request can store its own
    // without losing it here.
    _callBack = nullptr;
    if (callBack) callBack();
}

void OpenAdsManager::LoadAndShowIfAvailable(bool isResumeAds, std::function<void()> callBack) {
    _isResumeAds = isResumeAds;
    _callBack = std::move(callBack);
    if (isResumeAds) {
        if (IsEnableResumeAds() && !AdService::isBannerClick) {
            ReloadAOA(true);
            return;
        }
        // With the switch on, this point is reached only after a banner tap, which excuses one
        // return and is then used up. With the switch off the flag stays as it is.
        if (IsEnableResumeAds()) AdService::isBannerClick = false;
        CallBackOnce();
        return;
    }
    // Cold-start refusals answer through openAdsState alone. This one also comes before
    // UpdateFirstOpen, so a start with adverts switched off does not touch the first-open record.
    if (!IsEnableAds()) {
        openAdsState = OpenAdsState::ShowFailed;
        return;
    }
    if (preferenceService.IsFirstOpen() &&
        !RemoteConfigValues::GetBool(ConfigConstants::KeyShowOpenAdsAdmobFirstOpen)) {
        openAdsState = OpenAdsState::ShowFailed;
        preferenceService.UpdateFirstOpen();
        return;
    }
    preferenceService.UpdateFirstOpen();
    ReloadAOA(true);
}

void OpenAdsManager::ReloadAOA(bool isShowIfAvaiable) {
    if (_ad && _ad->CanShowAd()) {
        if (isShowIfAvaiable) ShowAOA();
        return;
    }
    sdk::AdmobSdk* admob = owner_.sdks().admob;
    if (admob == nullptr) {
        // No delayed reload is scheduled here, so a missing SDK does not lead to a new attempt
        // every half second.
        openAdsState = OpenAdsState::ShowFailed;
        CallBackOnce();
        return;
    }
    // One load at a time: a request during a load is answered by that load.
    showWhenLoaded_ = showWhenLoaded_ || isShowIfAvaiable;
    // The wish to show was merged before this return, so a request made during a background load
    // is shown when that load completes: false || true gives true.
    if (loading_) return;
    loading_ = true;
    GameLogger::Log("Loading app open ad.");
    std::weak_ptr<OpenAdsManager*> weakSelf = self_;
    admob->LoadAppOpenAd(sdkConfigSetting.AdOpenAdmobAdUnitId, sdk::AdmobRequest{},
                         [weakSelf](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AdmobError> error) {
                             const auto self = weakSelf.lock();
                             if (!self) return;
                             OpenAdsManager& manager = **self;
                             // Copied out and then cleared, so the wish applies to this load alone
                             // and the next background load starts without it.
                             const bool showNow = manager.showWhenLoaded_;
                             manager.loading_ = false;
                             manager.showWhenLoaded_ = false;
                             manager._ad = ad;
                             if (ad && !error) {
                                 const auto response = ad->GetResponseInfo();
                                 GameLogger::Log("App open ad loaded with response : " +
                                                 (response ? response->responseId : std::string("null")));
                                 if (showNow) manager.ShowAOA();
                                 return;
                             }
                             if (error) {
                                 GameLogger::LogWarning("App open ad failed to load an ad with error : " + error->message);
                             } else {
                                 GameLogger::LogWarning(
                                     "Unexpected error: App open ad load event fired with  null ad and null error.");
                             }
                             manager.openAdsState = OpenAdsState::ShowFailed;
                             // The reload this schedules ends here again if it fails too, so while
                             // loads fail they repeat, each half a second after the last failure.
                             manager.ResetAoa();
                             manager.CallBackOnce();
                         });
}

void OpenAdsManager::ShowAOA() {
    // The loader's cancellation applies to cold starts alone. The advert stays in _ad, where a
    // later return can use it.
    if (!_isResumeAds && DontShowOpenAds) return;
    isShowingAds_ = true;
    sdk::AppOpenAd::Events events;
    events.onPaid = [this](const sdk::AdmobAdValue& value) { OnPaidEvent(value); };
    events.onClosed = [this] { OnCloseAoa(); };
    events.onFailedToShow = [this](const sdk::AdmobError& error) { OnFailedAoa(error); };
    _ad->SetEvents(std::move(events));
    _ad->Show();
    // Says that the show call was made, not that the advert has closed.
    openAdsState = OpenAdsState::ShowSuccess;
}

void OpenAdsManager::OnCloseAoa() {
    CallBackOnce();
    if (_ad) _ad->Destroy();
    // Interstitials measure their interval from this same time, so one may not follow a resume
    // advert too soon. A cold-start advert does not hold them back.
    if (_isResumeAds) preferenceService.SetLastTimeShowInters(ToolUtils::GetCurrentUnixTimestampSeconds());
    ResetAoa();
}

void OpenAdsManager::OnFailedAoa(const sdk::AdmobError& error) {
    GameLogger::LogWarning("App open ad failed to show with error : " + error.message);
    CallBackOnce();
    ResetAoa();
}

void OpenAdsManager::OnPaidEvent(const sdk::AdmobAdValue& value) {
    eventTrackingService.OpenAdPaidEvent(value, _ad ? _ad->GetResponseInfo() : std::nullopt);
}

void OpenAdsManager::ResetAoa() {
    // A reload already waiting is dropped, so at most one is due. isShowingAds_ stays set until
    // the wait ends, half a second after the close.
    StopDelay(reset_);
    reset_ = Delay(
        [this] {
            // The routine is running its last step, so its handle is forgotten and a later
            // StopDelay has no finished routine to stop.
            reset_ = {};
            isShowingAds_ = false;
            ReloadAOA(false);
        },
        kResetWaitSeconds);
}

}  // namespace MainGame::Services::AdsService::Manager
