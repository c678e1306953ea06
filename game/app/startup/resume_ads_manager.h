#pragma once
// The advert on return to the game from another application: its own app-open advert of the
// second SDK (remote "show_open_ads_resume" on) or a "Resume" interstitial (off). It keeps one
// app-open advert loaded (a failed load retries every 5 s of game time; each close loads the
// next).
//
// Each return runs the check: nothing below level 3 of the profile, with "resume_ads" off,
// while the loading screen is up, or while the app-open manager's own advert (the cold-start
// one) is on screen or just closing. A return after the game's own suppression or after a
// resume advert of ours (its closing caused the return) clears both marks and shows nothing; a
// return after a banner tap clears the tap and shows nothing. Otherwise, when no interstitial or
// rewarded advert is on screen, the advert is shown 0.5 s later: that step looks at both marks
// again first (and at the full-screen adverts), and only then hides the banners for an
// interstitial, restoring them (the medium rectangle at the centre left) when it ends.
//
// Our app-open advert is shown only when the SDK says it can be; one that fails to show, or an
// interstitial that ended without ever taking the screen, clears the mark and, for the app-open
// advert, loads the next one.

#include <memory>
#include <optional>

#include "engine/kernel/component.h"
#include "engine/kernel/routine.h"
#include "game/core/sdk_config_setting.h"
#include "sdk/ads/admob_sdk.h"

namespace MainGame {

class ResumeAdsManager : public engine::Component {
public:
    static constexpr int kMinimumLevel = 3;
    static constexpr double kShowDelaySeconds = 0.5;
    static constexpr double kRetrySeconds = 5.0;

    explicit ResumeAdsManager(engine::GameObject& owner) : engine::Component(owner) {}

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // The return check (what a return from the background runs).
    void OnResume();
    void ShowResume();
    // Shows the held app-open advert when the SDK says it can; true when it was shown.
    bool ShowOA();
    void LoadAppOpenAd();

    bool isShow = false;
    bool showBannerMrec = false;
    bool hasAppOpenAd() const { return static_cast<bool>(appOpenAd); }

private:
    void DelayedStep();
    void OnLoaded(std::shared_ptr<sdk::AppOpenAd> ad, const std::optional<sdk::AdmobError>& error);
    void RegisterEventHandlers(const std::shared_ptr<sdk::AppOpenAd>& ad);
    void OnPaidEvent(const sdk::AdmobAdValue& value);
    void OnInterstitialEnded();
    static bool FullScreenAdvertShowing();
    sdk::AdmobSdk* admob() const;

    std::shared_ptr<sdk::AppOpenAd> appOpenAd;
    Constants::SDKConfigSetting sdkConfigSetting;
    // Whether the application went to the background since our advert was asked for: an
    // interstitial that ends without that never took the screen.
    bool pausedSinceShow_ = false;
    engine::RoutineHandle retry_;
    std::shared_ptr<ResumeAdsManager*> self_ = std::make_shared<ResumeAdsManager*>(this);
};

}  // namespace MainGame
