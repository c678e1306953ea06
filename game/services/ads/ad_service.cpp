/*
 * Puts advert requests behind one flag, _isFinishInitialized, which the mediation SDK's completion
 * callback sets. Loads and view changes go through IECheckFinishInitialized() or RequestView(),
 * which run the request at once or leave it in a routine that polls the flag, while ShowInter()
 * and ShowReward() answer their callbacks without waiting. Past that point the work is done by the
 * format managers, and sdkConfigSetting.UseAdmobMRec chooses which of two serves the medium
 * rectangle. Initial() loads that setting and publishes the service, so it comes before the other
 * calls.
 */
#include "game/services/ads/ad_service.h"

#include <utility>

#include "engine/kernel/log.h"
#include "engine/kernel/routine.h"
#include "game/services/ads/banner_ad_managers.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/open_ads_manager.h"
#include "game/services/ads/rewarded_ad_manager.h"
#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/remote_config_values.h"
#include "sdk/ads/ad_view_size.h"

namespace MainGame::Services::AdsService {

using Manager::AdManagers;
using Manager::BannerAdManager;
using Manager::CollapsibleBannerAdManager;
using Manager::InterstitialAdManager;
using Manager::MRecAdManager;
using Manager::MRecAdmobAdManager;
using Manager::OpenAdsManager;
using Manager::RewardedAdManager;

namespace {
// Both functions are taken by value so that the coroutine frame owns them while it waits;
// references to the caller's temporaries would dangle after the first co_await. There is no
// timeout: if the flag is never set, the callback never runs.
engine::Routine WaitUntilStarted(std::function<bool()> started, std::function<void()> callbackLoaded) {
    while (!started()) co_await engine::NextFrame{};
    callbackLoaded();
}
}  // namespace

AdService::AdService(engine::GameObject& owner, AdsSdkProvider sdks)
    : Utils::Singleton<AdService>(owner), sdks_(sdks), managers_(std::make_unique<AdManagers>(sdks, this)) {}

AdService::~AdService() = default;

void AdService::Initial() {
    instance = InstancePrivate.As<IAdService>();
    isBannerClick = false;
    AdManagers::ResetStandBy();
    sdkConfigSetting = Constants::SDKConfigSetting::Load(engine());
}

void AdService::InitAdService() {
    if (initStarted_) {
        engine::log::Warning("AdService: the advert SDK is started once; a second start is ignored");
        return;
    }
    // Set before the SDK check, so a call on a platform without mediation uses up the single start
    // too. _isFinishInitialized then stays false: loads keep waiting and ShowReward() answers
    // NotAvailable.
    initStarted_ = true;
    if (sdks_.mediation == nullptr) {
        engine::log::Warning("AdService: no advert SDK on this platform; adverts stay unavailable");
        return;
    }
    // What the person answered; where the platform has no consent form, consent counts as given.
    const sdk::ConsentAnswer answer = sdks_.admob != nullptr ? sdks_.admob->GetConsentAnswer() : sdk::ConsentAnswer{};
    // Both consent values go in before InitializeSdk(), so the SDK already has the person's choice
    // when it starts.
    sdks_.mediation->SetHasUserConsent(answer.personalisedAds);
    sdks_.mediation->SetDoNotSell(answer.doNotSell);
    std::weak_ptr<AdService*> weakSelf = self_;
    sdks_.mediation->InitializeSdk([weakSelf] {
        // lock() yields a shared pointer to the service's own pointer, hence the double
        // dereference. The callback just sets the flag; waiting routines see it when they next
        // resume.
        if (const auto self = weakSelf.lock()) (*self)->_isFinishInitialized = true;
    });
}

void AdService::IECheckFinishInitialized(std::function<void()> callbackLoaded) {
    if (_isFinishInitialized) {
        callbackLoaded();
        return;
    }
    // The handle is not kept, so a waiting load is neither replaced nor merged with a later one.
    // LoadInters() called twice before the start runs LoadInterstitial(0) twice after it.
    StartRoutine(WaitUntilStarted([this] { return _isFinishInitialized; }, std::move(callbackLoaded)));
}

void AdService::RequestView(AdView view, std::function<void()> request) {
    // The enum value is the array index, so a new AdView needs a larger waitingViewRequest_ as
    // well.
    engine::RoutineHandle& waiting = waitingViewRequest_[static_cast<std::size_t>(view)];
    // The older request is stopped before the flag is tested, because the SDK may have started
    // while that request still waits for its next frame. Left alone, a waiting DisplayBanner()
    // would then run after a direct HideBanner() and bring the banner back.
    StopRoutine(waiting);
    waiting = {};
    if (_isFinishInitialized) {
        request();
        return;
    }
    waiting = StartRoutine(WaitUntilStarted([this] { return _isFinishInitialized; }, std::move(request)));
}

void AdService::LoadInters() {
    IECheckFinishInitialized([] { InterstitialAdManager::Instance().LoadInterstitial(0); });
}

void AdService::LoadReward() {
    IECheckFinishInitialized([] { RewardedAdManager::Instance().LoadRewardedAd(0); });
}

void AdService::LoadBanner(PositionADS bannerAdPos, AdsColor color) {
    IECheckFinishInitialized([bannerAdPos, color] { BannerAdManager::Instance().LoadAndShowBanner(bannerAdPos, color); });
}

void AdService::LoadMrec() {
    IECheckFinishInitialized([this] {
        // The setting is read when the request runs, not when it was asked for. The position goes
        // to the mediation manager only; the Admob one takes none.
        if (sdkConfigSetting.UseAdmobMRec)
            MRecAdmobAdManager::Instance().LoadMRec();
        else
            MRecAdManager::Instance().LoadMRec(PositionADS::BottomCenter);
    });
}

void AdService::LoadCollapsible() {
    IECheckFinishInitialized([] { CollapsibleBannerAdManager::Instance().LoadAndShowBanner(); });
}

void AdService::DisplayBanner() {
    RequestView(AdView::Banner, [] { BannerAdManager::Instance().DisplayBanner(); });
}

void AdService::HideBanner() {
    RequestView(AdView::Banner, [] { BannerAdManager::Instance().HideBanner(); });
}

void AdService::DisplayCollapsible() {
    RequestView(AdView::Collapsible, [] { CollapsibleBannerAdManager::Instance().DisplayBanner(); });
}

void AdService::HideCollapsible() {
    RequestView(AdView::Collapsible, [] {
        CollapsibleBannerAdManager& collapsible = CollapsibleBannerAdManager::Instance();
        // The view may not exist, so Hide() is skipped on null. MarkHidden() is called either way,
        // so the manager learns of the request even with nothing to hide.
        if (sdk::BannerView* view = collapsible.bannerView()) view->Hide();
        collapsible.MarkHidden();
    });
}

float AdService::BottomBannerHeight() {
    // Asked every frame: managers not created yet have nothing on screen, and stay uncreated.
    const BannerAdManager* banner = managers_->FindBanner();
    // The fallback position only avoids reading a null manager; bannerThere below is false without
    // a banner whatever the position.
    const PositionADS at = banner != nullptr ? banner->bannerPos() : PositionADS::BottomCenter;
    const bool bottom = at == PositionADS::BottomLeft || at == PositionADS::BottomCenter || at == PositionADS::BottomRight;
    const bool bannerThere = banner != nullptr && banner->IsOnScreen() && bottom;
    const CollapsibleBannerAdManager* collapsible = managers_->FindCollapsibleBanner();
    const bool collapsibleThere = collapsible != nullptr && collapsible->IsOnScreen();
    // The two banners count as one height, not a sum: with both on screen the result is still
    // kAdaptiveBannerHeight. A banner at the top adds nothing, while a collapsible one on screen
    // counts without a position test.
    return bannerThere || collapsibleThere ? sdk::kAdaptiveBannerHeight : 0.0F;
}

bool AdService::IsMrecShowing() {
    // Unlike BottomBannerHeight(), this goes through Instance() and so creates the chosen manager
    // if it does not exist yet.
    return sdkConfigSetting.UseAdmobMRec ? MRecAdmobAdManager::Instance().IsShowingAds()
                                         : MRecAdManager::Instance().IsShowingAds();
}

AdService::PositionADS AdService::GetCurrentMRecPosition() {
    // The Admob rectangle has one fixed answer, matching DisplayMRec(), which drops the requested
    // position when Admob serves it.
    return sdkConfigSetting.UseAdmobMRec ? PositionADS::BottomCenter : MRecAdManager::Instance().oldPositionADS();
}

void AdService::DisplayMRec(PositionADS position) {
    RequestView(AdView::MRec, [this, position] {
        if (sdkConfigSetting.UseAdmobMRec)
            MRecAdmobAdManager::Instance().DisplayMRecBanner();
        else
            MRecAdManager::Instance().DisplayMRec(position);
    });
}

void AdService::HideMRec() {
    RequestView(AdView::MRec, [this] {
        if (sdkConfigSetting.UseAdmobMRec)
            MRecAdmobAdManager::Instance().HideMRecBanner();
        else
            MRecAdManager::Instance().HideMRec();
    });
}

void AdService::ShowInter(std::string intersSource, std::function<void()> completeAction) {
    if (_isFinishInitialized) {
        // The last argument separates ordinary interstitials (false) from those ShowResumeAds()
        // asks for (true).
        InterstitialAdManager::Instance().ShowInterstitial(std::move(intersSource), std::move(completeAction), false);
        return;
    }
    // Runs inside this same call, so play is not held up by an SDK that has not started. The test
    // is needed because calling an empty std::function throws.
    if (completeAction) completeAction();
}

bool AdService::IsAvailableInter() { return InterstitialAdManager::Instance().IsAvailableToShow(); }

// Asks only whether some unit is ready, where IsAvailableInter() relies on the manager's broader
// IsAvailableToShow().
bool AdService::IsAvailableInterResume() { return InterstitialAdManager::Instance().ReadyAdUnitId().has_value(); }

void AdService::DontShowResumeAds() { InterstitialAdManager::Instance().DontShowResumeAds = true; }

void AdService::ShowResumeAds(std::function<void()> callBack) {
    // The switch is read on each call, so a changed remote value applies from the next resume. The
    // callback is handed over without a start check here, which leaves answering it to the chosen
    // manager.
    if (FirebaseService::RemoteConfigValues::GetBool(Constants::ConfigConstants::KeyShowOpenAdsResume))
        OpenAdsManager::Instance().LoadAndShowIfAvailable(true, std::move(callBack));
    else
        InterstitialAdManager::Instance().ShowInterstitial("Resume", std::move(callBack), true);
}

bool AdService::IsAvailableRewarded() { return RewardedAdManager::Instance().ReadyAdUnitId().has_value(); }

void AdService::ShowReward(std::string rewardedType, std::function<void(RewardedState)> rewardedAction) {
    if (_isFinishInitialized) {
        RewardedAdManager::Instance().ShowRewarded(std::move(rewardedAction), std::move(rewardedType));
        return;
    }
    // NotAvailable is the one result given before the start, so a caller waiting for a reward is
    // released at once.
    if (rewardedAction) rewardedAction(RewardedState::NotAvailable);
}

}  // namespace MainGame::Services::AdsService
