#pragma once
// Interstitial adverts: a waterfall of units from the remote list "list_interstitial_id", loaded
// in order with back-off (ad_waterfall.h), and at each request the gates that decide whether one
// may show: the switch "inters_enabled" (or "resume_ads" on return to the application), more
// than "ads_interval" seconds since the last close, no interstitial or rewarded advert on screen,
// and the frame-rate floor "min_fps_inters"; a return-to-application request also waits 500 ms,
// is checked again, and gives way to a banner that was just tapped.
//
// Whatever is decided, the caller's continuation runs exactly once, when play may go on: at once
// when nothing shows, or when the advert closes or fails to display. Only a return-to-application
// request that finds an interstitial on screen or the suppress flag set ends without calling it.
// A request is kept only once its gates have let it through; one refused while another waits or
// shows gets its own continuation called at once and leaves the other alone.
//
// Used by the resume adverts: IsShowingAds(), DontShowResumeAds, ShowInterstitial("Resume", ..., true).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/ads/ad_manager.h"
#include "game/services/ads/ad_waterfall.h"

namespace MainGame::Services::AdsService::Manager {

class InterstitialAdManager final : public AdManager {
public:
    static InterstitialAdManager& Instance();
    explicit InterstitialAdManager(AdManagers& owner);
    ~InterstitialAdManager() override;

    std::string_view GetKeyRemoteEnable() const override { return "inters_enabled"; }

    void LoadInterstitial(int index);
    std::optional<std::string> ReadyAdUnitId() const;
    // The switch, the interval, nothing full-screen on screen, and a unit ready.
    bool IsAvailableToShow() const;
    bool IsEnoughTimeToShow() const;
    // Returns at once; the request goes on across frames.
    void ShowInterstitial(std::string intersSource, std::function<void()> callbackAfterShowInter, bool isResumeAd);
    // Runs the pending continuation, if any, once: it is taken out and cleared before it runs.
    void ResumeToGame();

    bool IsShowingAds() const { return isShowingAds_; }
    // The next return-to-application request ends without showing; that request clears it.
    bool DontShowResumeAds = false;

    const std::vector<std::string>& AdUnitIds() const { return waterfall_.units(); }
    int retryAttempt() const { return waterfall_.retryAttempt(); }
    const std::string& currentIntersSource() const { return _currentIntersSource; }
    // Whether a request is waiting (the 500 ms of a return) or showing.
    bool HasPendingRequest() const { return requestPending_; }

private:
    // The gates of step 4; true when the request may go on.
    bool PassesGates(bool isResumeAd) const;
    void ContinueResume(std::uint64_t request);
    void ShowReadyOrGiveUp(const std::string& intersSource);
    void OnDisplayed(const sdk::MediationAdInfo& info);
    void OnHidden(const sdk::MediationAdInfo& info);
    void OnDisplayFailed(const sdk::MediationErrorInfo& error, const sdk::MediationAdInfo& info);
    bool IsCurrentAdvert(const sdk::MediationAdInfo& info) const;
    sdk::MediationSdk* sdk() const;

    AdWaterfall waterfall_;
    std::string _currentIntersSource;
    std::function<void()> _callbackEndInter;
    bool isShowingAds_ = false;
    bool requestPending_ = false;
    std::uint64_t requestCount_ = 0;
    // The SDK's number of the show call of the advert on screen.
    std::uint64_t showNumber_ = 0;
};

}  // namespace MainGame::Services::AdsService::Manager
