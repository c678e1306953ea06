/*
 * Drives four small-format adverts, two through the mediation SDK by unit id and two through view
 * objects of the second SDK. Each constructor installs callbacks before anything is loaded, and
 * these feed the retry counter, the state flags and the tracking service. A failed load goes to
 * BannerRetry, which calls the manager's own load method again after a wait. Loading and
 * displaying need the enabling switch and an SDK, while hiding skips the switch. The callbacks
 * capture the manager, so each destructor detaches them.
 */
#include "game/services/ads/banner_ad_managers.h"

#include <cmath>
#include <utility>

#include "game/core/game_logger.h"
#include "game/services/ads/ad_managers.h"
#include "game/services/ads/ad_service.h"

namespace MainGame::Services::AdsService::Manager {

using Utils::GameLogger;

namespace {
constexpr double kReloadWaitSeconds = 2.0;
// Failures one to four in a row each schedule a reload; the fifth schedules none.
constexpr int kMostReloads = 4;


// Transparent black within the platform's colour tolerance is passed as exactly that.
AdsColor Exactly(AdsColor color) {
    // Every channel must be near zero: an alpha of 0.000001 over black becomes exactly 0, while
    // black with alpha 0.5 passes unchanged.
    constexpr float kTolerance = 1e-5F;
    const bool transparentBlack = std::abs(color.r) < kTolerance && std::abs(color.g) < kTolerance &&
                                  std::abs(color.b) < kTolerance && std::abs(color.a) < kTolerance;
    return transparentBlack ? AdsColor{0.0F, 0.0F, 0.0F, 0.0F} : color;
}
}  // namespace

void BannerRetry::CheckReloadBanner(const Delay& delay, const std::function<void(engine::RoutineHandle&)>& stop,
                                    std::function<void()> reload) {
    // Counted before the test, so the fourth failure gives 4 and still reloads, while the fifth
    // gives 5 and stops. The count then stays above the limit until OnLoaded resets it, so later
    // failures schedule nothing either.
    ++retryLoadBanner_;
    if (retryLoadBanner_ > kMostReloads) return;
    // Two failures inside one wait would otherwise leave two reloads pending, with the handle of
    // the first lost.
    stop(wait_);
    wait_ = delay(
        [this, reload = std::move(reload)] {
            // Cleared before the reload, because a reload that fails at once may store a new wait
            // here, and clearing afterwards would drop that handle.
            wait_ = {};
            reload();
        },
        kReloadWaitSeconds);
}

// ---------------------------------------------------------------- the mediation SDK's banner

BannerAdManager& BannerAdManager::Instance() { return AdManagers::Current().Banner(); }

// Installs the listener without loading anything; LoadAndShowBanner does that later. Without the
// mediation SDK the manager still exists, but its operations have no view to act on.
BannerAdManager::BannerAdManager(AdManagers& owner)
    : AdManager(owner), adUnitId_(sdkConfigSetting.MaxBannerAdUnitId) {
    sdk::MediationSdk* mediation = owner_.sdks().mediation;
    if (mediation == nullptr) return;
    sdk::AdViewListener listener;
    listener.onLoaded = [this](const std::string&, const sdk::MediationAdInfo& info) {
        retry_.OnLoaded();
        loaded_ = true;
        // Reported on each successful load, whether or not the banner is currently displayed.
        eventTrackingService.BannerShow(info.networkName);
        GameLogger::Log("Banner ads loaded");
    };
    listener.onLoadFailed = [this](const std::string&, const sdk::MediationErrorInfo& error) {
        // The last lambda reads bannerPos_ when the wait ends, so a position requested in the
        // meantime is the one used.
        retry_.CheckReloadBanner([this](std::function<void()> a, double s) { return Delay(std::move(a), s); },
                                 [this](engine::RoutineHandle& h) { StopDelay(h); },
                                 [this] { LoadAndShowBanner(bannerPos_, AdsColor{0.0F, 0.0F, 0.0F, 0.0F}); });
        const std::string code(sdk::MediationErrorName(error.code));
        eventTrackingService.BannerLoadFail(code);
        GameLogger::LogWarning("Banner ad load failed with code " + code + " and message " + error.message);
    };
    listener.onClicked = [this](const std::string&, const sdk::MediationAdInfo& info) {
        AdService::isBannerClick = true;
        eventTrackingService.BannerClick(info.networkName);
        GameLogger::Log("Banner ad clicked");
    };
    listener.onRevenuePaid = [this](const std::string&, const std::optional<sdk::MediationAdInfo>& info) {
        // Passed on even when empty, as the tracking service ignores a payment without
        // information.
        eventTrackingService.AdRevenuePaidEvent(info);
    };
    // Expanding and collapsing change no state here, so both handlers do nothing.
    listener.onExpanded = [](const std::string&, const sdk::MediationAdInfo&) {};
    listener.onCollapsed = [](const std::string&, const sdk::MediationAdInfo&) {};
    mediation->SetListener(sdk::AdViewFormat::Banner, std::move(listener));
}

BannerAdManager::~BannerAdManager() {
    // The handlers hold a pointer to this manager, so an empty listener has to replace them before
    // it is gone.
    if (sdk::MediationSdk* mediation = owner_.sdks().mediation) mediation->SetListener(sdk::AdViewFormat::Banner, {});
}

void BannerAdManager::LoadAndShowBanner(PositionADS bannerPosition, AdsColor color) {
    sdk::MediationSdk* mediation = owner_.sdks().mediation;
    if (!IsEnableAds() || mediation == nullptr) return;
    GameLogger::Log("Banner start loading ads....");
    bannerPos_ = bannerPosition;
    // The new view has no advert yet, so IsOnScreen stays false until the load callback arrives.
    loaded_ = false;
    // The view is created first because the parameter, colour and load calls that follow address
    // it by format and unit id. The settings are made before the load, so that it is requested as
    // an adaptive banner.
    mediation->CreateAdView(sdk::AdViewFormat::Banner, adUnitId_, bannerPosition);
    mediation->SetAdViewExtraParameter(sdk::AdViewFormat::Banner, adUnitId_, "adaptive_banner", "true");
    mediation->SetAdViewBackgroundColor(sdk::AdViewFormat::Banner, adUnitId_, Exactly(color));
    mediation->LoadAdView(sdk::AdViewFormat::Banner, adUnitId_);
    // Shown without waiting for the load: displayed_ becomes true now and loaded_ follows in the
    // callback, and IsOnScreen needs both.
    DisplayBanner();
}

void BannerAdManager::DisplayBanner() {
    sdk::MediationSdk* mediation = owner_.sdks().mediation;
    if (!IsEnableAds() || mediation == nullptr) return;
    mediation->ShowAdView(sdk::AdViewFormat::Banner, adUnitId_);
    displayed_ = true;
}

void BannerAdManager::HideBanner() {
    // The switch is not consulted, so a banner already on screen can still be removed after its
    // format is turned off.
    if (sdk::MediationSdk* mediation = owner_.sdks().mediation) mediation->HideAdView(sdk::AdViewFormat::Banner, adUnitId_);
    displayed_ = false;
}

// ---------------------------------------------------------------- the mediation SDK's rectangle

MRecAdManager& MRecAdManager::Instance() { return AdManagers::Current().MRec(); }

// Follows the banner's pattern with its own retry counter, so failures of one format do not use up
// the reloads of the other.
MRecAdManager::MRecAdManager(AdManagers& owner) : AdManager(owner), adUnitId_(sdkConfigSetting.MaxMRecAdUnitId) {
    sdk::MediationSdk* mediation = owner_.sdks().mediation;
    if (mediation == nullptr) return;
    sdk::AdViewListener listener;
    listener.onLoaded = [this](const std::string&, const sdk::MediationAdInfo& info) {
        retry_.OnLoaded();
        eventTrackingService.MRecShow(info.networkName);
        GameLogger::Log("MRec ads loaded");
    };
    listener.onLoadFailed = [this](const std::string&, const sdk::MediationErrorInfo& error) {
        // The reload creates the rectangle at the bottom centre; the next DisplayMRec moves it to
        // the position asked for.
        retry_.CheckReloadBanner([this](std::function<void()> a, double s) { return Delay(std::move(a), s); },
                                 [this](engine::RoutineHandle& h) { StopDelay(h); },
                                 [this] { LoadMRec(PositionADS::BottomCenter); });
        const std::string code(sdk::MediationErrorName(error.code));
        eventTrackingService.MRecLoadFail(code);
        GameLogger::LogWarning("MRec ad load failed with code " + code + " and message " + error.message);
        // After a failure the rectangle counts as not showing until DisplayMRec is called again,
        // as a successful reload does not set the flag.
        isShowingAds_ = false;
    };
    listener.onClicked = [this](const std::string&, const sdk::MediationAdInfo& info) {
        AdService::isBannerClick = true;
        eventTrackingService.MRecClick(info.networkName);
        GameLogger::Log("MRec ad clicked");
    };
    listener.onRevenuePaid = [this](const std::string&, const std::optional<sdk::MediationAdInfo>& info) {
        eventTrackingService.AdRevenuePaidEvent(info);
    };
    listener.onExpanded = [](const std::string&, const sdk::MediationAdInfo&) {};
    listener.onCollapsed = [](const std::string&, const sdk::MediationAdInfo&) {};
    mediation->SetListener(sdk::AdViewFormat::MRec, std::move(listener));
}

MRecAdManager::~MRecAdManager() {
    // Detaches the callbacks for the rectangle format, leaving the banner's listener in place.
    if (sdk::MediationSdk* mediation = owner_.sdks().mediation) mediation->SetListener(sdk::AdViewFormat::MRec, {});
}

void MRecAdManager::LoadMRec(PositionADS position) {
    sdk::MediationSdk* mediation = owner_.sdks().mediation;
    if (!IsEnableAds() || mediation == nullptr) return;
    mediation->CreateAdView(sdk::AdViewFormat::MRec, adUnitId_, position);
    // Set on creation, not on a finished load, so DisplayMRec can already position and show a view
    // whose advert is still on its way.
    created_ = true;
    mediation->LoadAdView(sdk::AdViewFormat::MRec, adUnitId_);
}

// A rectangle never loaded (its switch was off, or nobody asked) has nothing for the SDK to move,
// show or hide; the manager still keeps the position and the flag the facade reports.
void MRecAdManager::DisplayMRec(PositionADS position) {
    sdk::MediationSdk* mediation = owner_.sdks().mediation;
    if (!IsEnableAds() || mediation == nullptr) return;
    // Recorded before the created_ test, so the position is kept even when there is no view to
    // move.
    oldPositionADS_ = position;
    if (created_) {
        mediation->UpdateAdViewPosition(sdk::AdViewFormat::MRec, adUnitId_, position);
        mediation->ShowAdView(sdk::AdViewFormat::MRec, adUnitId_);
    }
    isShowingAds_ = true;
}

void MRecAdManager::HideMRec() {
    sdk::MediationSdk* mediation = owner_.sdks().mediation;
    // The created_ test keeps the SDK from being asked to hide a unit it was never told to create.
    if (mediation != nullptr && created_) mediation->HideAdView(sdk::AdViewFormat::MRec, adUnitId_);
    isShowingAds_ = false;
}

// ---------------------------------------------------------------- the second SDK's views

namespace {
// The events both of the second SDK's views share; `loaded`, `failed` and `clicked` add the
// format's own reporting.
sdk::BannerView::Events ViewEvents(std::function<void()> loaded, std::function<void(const sdk::AdmobError&)> failed,
                                   std::function<void()> clicked, std::function<void(const sdk::AdmobAdValue&)> paid) {
    sdk::BannerView::Events events;
    events.onLoaded = std::move(loaded);
    events.onLoadFailed = std::move(failed);
    // Wraps the format's handler so that the shared click flag is set before it runs. The handler
    // is called without a test, so callers must pass a non-empty function.
    events.onClicked = [clicked = std::move(clicked)] {
        AdService::isBannerClick = true;
        clicked();
    };
    events.onPaid = std::move(paid);
    return events;
}

// For example, "MRec" with code 3 and message "No fill" gives "MRec ad load failed with code 3 and
// message No fill".
std::string Formatted(std::string_view what, const sdk::AdmobError& error) {
    return std::string(what) + " ad load failed with code " + std::to_string(error.code) + " and message " + error.message;
}
}  // namespace

CollapsibleBannerAdManager& CollapsibleBannerAdManager::Instance() { return AdManagers::Current().CollapsibleBanner(); }

CollapsibleBannerAdManager::CollapsibleBannerAdManager(AdManagers& owner)
    : AdManager(owner), adUnitId_(sdkConfigSetting.CollapsibleBannerAdUnitId) {
    sdk::AdmobSdk* admob = owner_.sdks().admob;
    if (admob == nullptr) return;
    GameLogger::Log("Init banner collapsible with id " + adUnitId_);
    // The view is created once and reused for each load and reload, unlike the mediation banner,
    // which asks for creation on every load. Without the SDK the pointer stays null, and the
    // methods below test it.
    bannerView_ = admob->CreateBannerView(adUnitId_, sdk::BannerViewSize::AnchoredAdaptiveFullWidth,
                                          sdk::AdViewPosition::BottomCenter);
    bannerView_->SetEvents(ViewEvents(
        [this] {
            retry_.OnLoaded();
            loaded_ = true;
            // The network is reported as a fixed name, because this load callback carries no
            // network information.
            eventTrackingService.BannerShow("admob");
            GameLogger::Log("Banner ads loaded");
        },
        [this](const sdk::AdmobError& error) {
            retry_.CheckReloadBanner([this](std::function<void()> a, double s) { return Delay(std::move(a), s); },
                                     [this](engine::RoutineHandle& h) { StopDelay(h); }, [this] { LoadAndShowBanner(); });
            eventTrackingService.BannerLoadFail(std::to_string(error.code));
            GameLogger::LogWarning(Formatted("Banner", error));
        },
        [this] {
            eventTrackingService.BannerClick("admob");
            GameLogger::Log("Banner ad clicked");
        },
        [this](const sdk::AdmobAdValue& value) {
            // The response is read when the payment arrives, so it describes what the view holds
            // at that moment.
            eventTrackingService.CollapsibleBannerAdPaidEvent(value, bannerView_->GetResponseInfo());
        }));
}

CollapsibleBannerAdManager::~CollapsibleBannerAdManager() {
    // The view is shared and may outlive this manager, so its events are emptied to keep it from
    // calling into a destroyed object.
    if (bannerView_) bannerView_->SetEvents({});
}

void CollapsibleBannerAdManager::LoadAndShowBanner() {
    if (!IsEnableAds() || !bannerView_) return;
    sdk::AdmobRequest request;
    // Asks for a collapsible advert whose expanded form is aligned with the bottom edge, matching
    // the position the view was created with.
    request.extras["collapsible"] = "bottom";
    bannerView_->LoadAd(request);
}

void CollapsibleBannerAdManager::DisplayBanner() {
    if (!IsEnableAds() || !bannerView_) return;
    bannerView_->Show();
    // Reached only past the switch and view tests, so a refused display leaves the banner marked
    // as hidden.
    hidden_ = false;
}

void CollapsibleBannerAdManager::HideBanner() {
    if (bannerView_) bannerView_->Hide();
    // Uses the same marker as the facade's direct hiding, and sets it even when there is no view.
    MarkHidden();
}

MRecAdmobAdManager& MRecAdmobAdManager::Instance() { return AdManagers::Current().MRecAdmob(); }

// Same structure as the collapsible banner, but with a medium rectangle and an explicit showing
// flag in place of the loaded and hidden pair.
MRecAdmobAdManager::MRecAdmobAdManager(AdManagers& owner)
    : AdManager(owner), adUnitId_(sdkConfigSetting.MRecBannerAdmobAdUnitId) {
    sdk::AdmobSdk* admob = owner_.sdks().admob;
    if (admob == nullptr) return;
    GameLogger::Log("Init mrec banner with id " + adUnitId_);
    bannerView_ = admob->CreateBannerView(adUnitId_, sdk::BannerViewSize::MediumRectangle, sdk::AdViewPosition::BottomCenter);
    bannerView_->SetEvents(ViewEvents(
        [this] {
            retry_.OnLoaded();
            eventTrackingService.MRecShow("admob");
            GameLogger::Log("MRec ads loaded");
        },
        [this](const sdk::AdmobError& error) {
            retry_.CheckReloadBanner([this](std::function<void()> a, double s) { return Delay(std::move(a), s); },
                                     [this](engine::RoutineHandle& h) { StopDelay(h); }, [this] { LoadMRec(); });
            eventTrackingService.MRecLoadFail(std::to_string(error.code));
            GameLogger::LogWarning(Formatted("MRec", error));
            // The reload leaves the view hidden, so the flag is cleared here to match and
            // DisplayMRecBanner must be called again.
            isShowingAds_ = false;
        },
        [this] {
            eventTrackingService.MRecClick("admob");
            GameLogger::Log("MRec ad clicked");
        },
        [this](const sdk::AdmobAdValue& value) {
            eventTrackingService.MRecAdPaidEvent(value, bannerView_->GetResponseInfo());
        }));
}

MRecAdmobAdManager::~MRecAdmobAdManager() {
    if (bannerView_) bannerView_->SetEvents({});
}

void MRecAdmobAdManager::LoadMRec() {
    if (!IsEnableAds() || !bannerView_) return;
    bannerView_->LoadAd(sdk::AdmobRequest{});
    // A loaded view of this SDK shows itself, so it is hidden straight after the request and stays
    // out of sight until DisplayMRecBanner.
    bannerView_->Hide();
}

void MRecAdmobAdManager::DisplayMRecBanner() {
    if (!IsEnableAds() || !bannerView_) return;
    bannerView_->Show();
    isShowingAds_ = true;
}

void MRecAdmobAdManager::HideMRecBanner() {
    // Works with the switch off too; the flag is cleared even without a view.
    if (bannerView_) bannerView_->Hide();
    isShowingAds_ = false;
}

}  // namespace MainGame::Services::AdsService::Manager
