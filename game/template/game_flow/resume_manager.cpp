/*
 * Decides on a return to the application whether an advert is due, and runs the steps before and
 * after it. OnApplicationPause leads to OnResume, which asks for the app-open advert directly or
 * starts the routine of the interstitial path; both meet in ShowOwnAdvert and finish in
 * OnOwnAdvertEnded. ownAdvertPending_ and pausedSinceShow_ together tell the return caused by our
 * own advert from a person's, while _isMrecShowing and _oldTimeScale carry what the end has to put
 * back.
 */
#include "game/template/game_flow/resume_manager.h"

#include <functional>

#include "engine/kernel/engine.h"
#include "engine/kernel/time.h"
#include "game/core/tool_utils.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/open_ads_manager.h"
#include "game/services/ads/rewarded_ad_manager.h"
#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/in_app_review_service.h"
#include "game/services/analytics/remote_config_values.h"
#include "game/template/game_flow/ui_manager.h"

namespace MainGame::Controllers {

namespace {
using Constants::ConfigConstants;
using Services::AdsService::AdService;
using Services::AdsService::IAdService;
using Services::AdsService::Manager::InterstitialAdManager;
using Services::AdsService::Manager::OpenAdsManager;
using Services::AdsService::Manager::RewardedAdManager;
using Services::FirebaseService::RemoteConfigValues;
using Services::RatingService::InAppReviewService;
}  // namespace

void ResumeManager::Start() { _gamePreference = Scripts::GameService::Preference::GamePreference::Instance(); }

void ResumeManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Only an advert on screen takes the application away; a person leaving meanwhile does not
        // make the next return ours.
        if (ownAdvertPending_ && AdvertShowing()) pausedSinceShow_ = true;
        return;
    }
    OnResume();
}

bool ResumeManager::AdvertShowing() {
    return RewardedAdManager::Instance().IsShowingAds() || InterstitialAdManager::Instance().IsShowingAds() ||
           OpenAdsManager::Instance().IsShowingAds();
}

bool ResumeManager::isCheckRunning() const {
    // An empty handle means there is no wait to ask about, so it is ruled out before the routines
    // are asked.
    return static_cast<bool>(_threadCheckDelayShowResumeInter) && engine().routines().IsRunning(_threadCheckDelayShowResumeInter);
}

void ResumeManager::OnResume() {
    // The close of our own advert brings the application back: that return is not a new one.
    if (ownAdvertPending_ && pausedSinceShow_) {
        ownAdvertPending_ = false;
        pausedSinceShow_ = false;
        return;
    }
    Services::Interfaces::IAppReviewService* review = InAppReviewService::instance.get();
    const bool rating = review != nullptr && review->IsRating();
    if (!AdvertShowing() && !rating) {
        if (!RemoteConfigValues::GetBool(ConfigConstants::KeyResumeAdsEnabled)) return;
        if (RemoteConfigValues::GetBool(ConfigConstants::KeyShowOpenAdsResume)) {
            // This way opens no loading screen and leaves the banners and the time scale alone, so
            // its end has nothing to restore.
            ShowOwnAdvert(false);
            return;
        }
        ShowInterstitialPath();
        return;
    }
    if (rating) review->SetRating(false);
}

void ResumeManager::ShowInterstitialPath() {
    IAdService* ads = AdService::instance.get();
    if (ads == nullptr) return;
    if (!_gamePreference.IsPlayedGame() || !ads->IsAvailableInterResume() || !Services::Utils::ToolUtils::IsInternetAvailable())
        return;
    StopRoutine(_threadCheckDelayShowResumeInter);
    _threadCheckDelayShowResumeInter = StartRoutine(CheckDelayShowResumeInter());
}

engine::Routine ResumeManager::CheckDelayShowResumeInter() {
    co_await engine::WaitForSecondsRealtime(kCheckDelaySeconds);
    IAdService* ads = AdService::instance.get();
    if (ads == nullptr) co_return;
    if (ads->IsBannerClicked()) {
        ads->ResetBannerClicked();
        co_return;
    }
    ads->HideBanner();
    // Read before HideMRec, so that it tells whether the rectangle was up when the sequence began
    // to hide things.
    _isMrecShowing = ads->IsMrecShowing();
    ads->HideMRec();
    if (Interfaces::IUIManager* ui = UIManager::Instance.get()) ui->OpenLoadingIngameScreen();
    co_await engine::WaitForSecondsRealtime(kLoadingSeconds);
    // Taken after both waits, right before it is overwritten. A game paused at 0 is saved as 0,
    // runs at 1 for the advert and goes back to 0 in OnOwnAdvertEnded.
    _oldTimeScale = engine().time().timeScale();
    engine().time().SetTimeScale(1.0f);
    ShowOwnAdvert(true);
}

void ResumeManager::ShowOwnAdvert(bool interstitial) {
    IAdService* ads = AdService::instance.get();
    if (interstitial) {
        // Things may have changed during the waits; a request the interstitial manager would
        // drop without a word ends here as the advert's end would.
        InterstitialAdManager& manager = InterstitialAdManager::Instance();
        if (ads == nullptr || AdvertShowing() || manager.DontShowResumeAds) {
            manager.DontShowResumeAds = false;
            // The loading screen has been opened and the time scale set to 1 by now, so leaving
            // without this call would keep both.
            OnOwnAdvertEnded(true);
            return;
        }
    }
    if (ads == nullptr) return;
    // Both flags are set before the request: if the callback ran inside ShowResumeAds, setting
    // them afterwards would undo its work and leave a return waited for that never comes.
    ownAdvertPending_ = true;
    pausedSinceShow_ = false;
    engine::Handle<ResumeManager> self = engine::MakeHandle(*this);
    ads->ShowResumeAds([self, interstitial] {
        if (ResumeManager* live = self.get()) live->OnOwnAdvertEnded(interstitial);
    });
}

// The end and the return may come in either order. If the pause was seen and the return is still
// due, the pending flag stays for OnResume to clear; if OnResume came first, both flags are
// already false.
void ResumeManager::OnOwnAdvertEnded(bool interstitial) {
    // Ended without ever taking the screen: no return of its own will come.
    if (!pausedSinceShow_) ownAdvertPending_ = false;
    if (!interstitial) return;
    if (Interfaces::IUIManager* ui = UIManager::Instance.get()) ui->HideLoadingIngameScreen();
    ShowAdsBannerAndMrec(0.0f);
    engine().time().SetTimeScale(_oldTimeScale);
}

void ResumeManager::ShowAdsBannerAndMrec(float delay) {
    StopRoutine(_threadDelayShowBannerAndMrec);
    _threadDelayShowBannerAndMrec = StartRoutine(DelayShowBannerAndMrec(delay));
}

engine::Routine ResumeManager::DelayShowBannerAndMrec(float delay) {
    co_await engine::WaitForSeconds(delay);
    IAdService* ads = AdService::instance.get();
    if (ads == nullptr) co_return;
    if (_isMrecShowing) ads->DisplayMRec(ads->GetCurrentMRecPosition());
    ads->DisplayBanner();
}

}  // namespace MainGame::Controllers
