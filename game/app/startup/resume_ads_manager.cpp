/*
 * Decides on each return to the game whether to show an advert, and keeps an app-open advert
 * loaded for that purpose. A return runs OnResume, whose checks lead through a short delay to
 * DelayedStep, which shows either the app-open advert or an interstitial. Loading runs beside
 * this: LoadAppOpenAd asks, OnLoaded stores the advert or plans a retry, and the advert's events
 * load the next one. The two paths share isShow, the mark that an advert from here was put up and
 * that the return it causes must not bring another.
 */
#include "game/app/startup/resume_ads_manager.h"

#include <string>
#include <utility>

#include "engine/kernel/engine.h"
#include "game/app/startup/loading_screen.h"
#include "game/core/game_logger.h"
#include "game/core/preference_service.h"
#include "game/core/tool_utils.h"
#include "game/data/save_data_manager.h"
#include "game/services/ads/ad_managers.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/ad_tracking_service.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/open_ads_manager.h"
#include "game/services/ads/rewarded_ad_manager.h"
#include "game/services/analytics/remote_config_values.h"

namespace MainGame {

namespace {
using Services::AdsService::AdService;
using Services::AdsService::Manager::AdManagers;
using Services::AdsService::Manager::InterstitialAdManager;
using Services::AdsService::Manager::OpenAdsManager;
using Services::AdsService::Manager::PositionADS;
using Services::AdsService::Manager::RewardedAdManager;
using Services::FirebaseService::RemoteConfigValues;

constexpr const char* kResumeSwitch = "resume_ads";
constexpr const char* kOpenAdsResumeSwitch = "show_open_ads_resume";

// Gives 0 when there is no save data manager; that is below kMinimumLevel, so no resume advert
// shows then.
int ProfileLevel() {
    const auto& owner = Game01::Scripts::Manager::SaveDataManager::Global;
    return owner ? owner->saveData.level : 0;
}

bool LoadingScreenUp() {
    const auto& screen = UI::LoadingScreen::InstancePrivate;
    return screen && !screen->IsHidden();
}
}  // namespace

void ResumeAdsManager::Awake() {
    // Must come first: the load below reads its advert unit id from these settings.
    sdkConfigSetting = Constants::SDKConfigSetting::Load(engine());
    LoadAppOpenAd();
}

void ResumeAdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        pausedSinceShow_ = true;
        return;
    }
    OnResume();
}

sdk::AdmobSdk* ResumeAdsManager::admob() const { return AdManagers::Current().sdks().admob; }

// Leaves out the app-open manager's advert, which callers check for themselves.
bool ResumeAdsManager::FullScreenAdvertShowing() {
    return InterstitialAdManager::Instance().IsShowingAds() || RewardedAdManager::Instance().IsShowingAds();
}

// ---------------------------------------------------------------- the return

void ResumeAdsManager::OnResume() {
    // The early exits down to the app-open check leave the marks as they are, for a later return
    // to use up.
    if (ProfileLevel() < kMinimumLevel) return;
    if (!RemoteConfigValues::GetBool(kResumeSwitch)) return;
    if (LoadingScreenUp()) return;
    // The cold-start advert's own close brings the game back too.
    if (OpenAdsManager::Instance().IsShowingAds()) return;
    InterstitialAdManager& interstitial = InterstitialAdManager::Instance();
    // Without this, closing a resume advert would count as a new return and bring up the next
    // advert, over and over. One return uses up both marks; the one after it is judged afresh.
    if (interstitial.DontShowResumeAds || isShow) {
        interstitial.DontShowResumeAds = false;
        isShow = false;
        return;
    }
    if (AdService::isBannerClick) {
        AdService::isBannerClick = false;
        return;
    }
    if (!FullScreenAdvertShowing()) ShowResume();
}

void ResumeAdsManager::ShowResume() {
    Services::Utils::ToolUtils::DelayFunction(*this, [this] { DelayedStep(); }, kShowDelaySeconds);
}

void ResumeAdsManager::DelayedStep() {
    // Half a second has passed: a suppression, an advert of ours or another full-screen advert
    // may have come meanwhile.
    InterstitialAdManager& interstitial = InterstitialAdManager::Instance();
    if (isShow || interstitial.DontShowResumeAds) {
        isShow = false;
        interstitial.DontShowResumeAds = false;
        return;
    }
    if (FullScreenAdvertShowing() || OpenAdsManager::Instance().IsShowingAds()) return;

    const bool openAdvert = RemoteConfigValues::GetBool(kOpenAdsResumeSwitch);
    if (openAdvert) {
        pausedSinceShow_ = false;
        // With no advert ready, ShowOA starts a load and gives false, so the mark stays down and a
        // later return can try again. No interstitial takes its place.
        isShow = ShowOA();
        return;
    }

    // Checked before the banners are touched, so they stay up when there is no interstitial to
    // show.
    if (!AdService::instance || !AdService::instance->IsAvailableInterResume()) return;
    if (AdService::instance->IsMrecShowing()) {
        showBannerMrec = true;
        AdService::instance->HideMRec();
    }
    AdService::instance->HideBanner();
    // Both marks are set before the call, so an end reported from inside it is judged on this
    // advert's state and not on an earlier pause.
    isShow = true;
    pausedSinceShow_ = false;
    std::weak_ptr<ResumeAdsManager*> weak = self_;
    interstitial.ShowInterstitial(
        "Resume",
        [weak] {
            if (const auto self = weak.lock()) (*self)->OnInterstitialEnded();
        },
        true);
}

void ResumeAdsManager::OnInterstitialEnded() {
    // Ended without the game ever going to the background: nothing took the screen, so no
    // return of its own will come to clear the mark.
    if (!pausedSinceShow_) isShow = false;
    if (!AdService::instance) return;
    if (showBannerMrec) {
        showBannerMrec = false;
        AdService::instance->DisplayMRec(PositionADS::CenterLeft);
    }
    AdService::instance->DisplayBanner();
}

// ---------------------------------------------------------------- our app-open advert

bool ResumeAdsManager::ShowOA() {
    // An advert that is held but can no longer be shown is destroyed and replaced by this load.
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        LoadAppOpenAd();
        return false;
    }
    appOpenAd->Show();
    return true;
}

void ResumeAdsManager::LoadAppOpenAd() {
    // Cancels a waiting retry, so that it does not later throw away the advert this load brings.
    StopRoutine(retry_);
    retry_ = {};
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    sdk::AdmobSdk* sdk = admob();
    // No retry is planned without the SDK; the next attempt comes when ShowOA finds no advert.
    if (sdk == nullptr) return;
    std::weak_ptr<ResumeAdsManager*> weak = self_;
    sdk->LoadAppOpenAd(sdkConfigSetting.AdOpenAdmobAdUnitId, {},
                       [weak](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AdmobError> error) {
                           if (const auto self = weak.lock()) (*self)->OnLoaded(std::move(ad), error);
                       });
}

void ResumeAdsManager::OnLoaded(std::shared_ptr<sdk::AppOpenAd> ad, const std::optional<sdk::AdmobError>& error) {
    if (ad && !error) {
        appOpenAd = std::move(ad);
        RegisterEventHandlers(appOpenAd);
        return;
    }
    Services::Utils::GameLogger::LogError("app open ad failed to load an ad with error : " +
                                          (error ? error->message : std::string("no advert")));
    retry_ = Services::Utils::ToolUtils::DelayFunction(*this, [this] { LoadAppOpenAd(); }, kRetrySeconds);
}

void ResumeAdsManager::RegisterEventHandlers(const std::shared_ptr<sdk::AppOpenAd>& ad) {
    std::weak_ptr<ResumeAdsManager*> weak = self_;
    sdk::AppOpenAd::Events events;
    events.onPaid = [weak](const sdk::AdmobAdValue& value) {
        if (const auto self = weak.lock()) (*self)->OnPaidEvent(value);
    };
    events.onClosed = [weak] {
        const auto self = weak.lock();
        if (!self) return;
        // Stamps the time kept for interstitials, so a closed app-open advert counts there as
        // well.
        Services::PreferenceService().SetLastTimeShowInters(Services::Utils::ToolUtils::GetCurrentUnixTimestampSeconds());
        (*self)->LoadAppOpenAd();
    };
    // An advert that never appeared causes no return, so the mark is cleared here; after a normal
    // close it is left for OnResume.
    events.onFailedToShow = [weak](const sdk::AdmobError&) {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->isShow = false;
        (*self)->LoadAppOpenAd();
    };
    ad->SetEvents(std::move(events));
}

void ResumeAdsManager::OnPaidEvent(const sdk::AdmobAdValue& value) {
    Services::AdsService::Tracking::AdTrackingService::Instance().OpenAdPaidEvent(
        value, appOpenAd ? appOpenAd->GetResponseInfo() : std::nullopt);
}

}  // namespace MainGame
