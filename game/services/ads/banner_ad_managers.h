#pragma once
// The adverts that do not fill the screen: the mediation SDK's adaptive banner (BannerAdManager)
// and medium rectangle (MRecAdManager), and the second SDK's collapsible bottom banner
// (CollapsibleBannerAdManager) and medium rectangle (MRecAdmobAdManager). Each loads under its
// remote switch, shows and hides on request (hiding always works), reports load, click and
// revenue, marks a click in the facade's banner-click flag (which suppresses the next
// return-to-application advert), and after a failed load tries again every 2 s, at most four
// times in a row.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/kernel/routine.h"
#include "game/services/ads/ad_manager.h"
#include "game/services/ads/ads_enums.h"
#include "sdk/ads/admob_sdk.h"
#include "sdk/ads/mediation_sdk.h"

namespace MainGame::Services::AdsService::Manager {

// The reloads after failed loads: each failure waits 2000 ms and reloads, until the fifth
// failure in a row; a successful load starts the count again. One wait at a time.
class BannerRetry {
public:
    using Delay = std::function<engine::RoutineHandle(std::function<void()> action, double seconds)>;

    void OnLoaded() { retryLoadBanner_ = 0; }
    // The reload routine after a failure: `reload` after 2 s, unless this was the fifth in a row.
    void CheckReloadBanner(const Delay& delay, const std::function<void(engine::RoutineHandle&)>& stop,
                           std::function<void()> reload);
    int retryLoadBanner() const { return retryLoadBanner_; }

private:
    int retryLoadBanner_ = 0;
    engine::RoutineHandle wait_;
};

class BannerAdManager final : public AdManager {
public:
    static BannerAdManager& Instance();
    explicit BannerAdManager(AdManagers& owner);
    ~BannerAdManager() override;

    std::string_view GetKeyRemoteEnable() const override { return "banner_enabled"; }

    void LoadAndShowBanner(PositionADS bannerPosition, AdsColor color);
    void DisplayBanner();
    void HideBanner();

    PositionADS bannerPos() const { return bannerPos_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    // Loaded and displayed: the SDK draws it at bannerPos().
    bool IsOnScreen() const { return loaded_ && displayed_; }

    int retryLoadBanner() const { return retry_.retryLoadBanner(); }

private:
    BannerRetry retry_;
    std::string adUnitId_;
    PositionADS bannerPos_ = PositionADS::BottomCenter;
    // What the SDK was last told and answered: a created view starts unloaded.
    bool loaded_ = false;
    bool displayed_ = false;
};

class MRecAdManager final : public AdManager {
public:
    static MRecAdManager& Instance();
    explicit MRecAdManager(AdManagers& owner);
    ~MRecAdManager() override;

    std::string_view GetKeyRemoteEnable() const override { return "show_mrec_max"; }

    void LoadMRec(PositionADS position);
    void DisplayMRec(PositionADS position);
    void HideMRec();

    bool IsShowingAds() const { return isShowingAds_; }
    // TopLeft before the first display.
    PositionADS oldPositionADS() const { return oldPositionADS_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    int retryLoadBanner() const { return retry_.retryLoadBanner(); }

private:
    BannerRetry retry_;
    std::string adUnitId_;
    bool isShowingAds_ = false;
    PositionADS oldPositionADS_ = PositionADS::TopLeft;
    // The SDK has a rectangle for the unit: it was asked to create one.
    bool created_ = false;
};

class CollapsibleBannerAdManager final : public AdManager {
public:
    static CollapsibleBannerAdManager& Instance();
    explicit CollapsibleBannerAdManager(AdManagers& owner);
    ~CollapsibleBannerAdManager() override;

    std::string_view GetKeyRemoteEnable() const override { return "show_collap_ad"; }

    void LoadAndShowBanner();
    void DisplayBanner();
    void HideBanner();
    // The view itself, which the facade hides directly; null without the SDK.
    sdk::BannerView* bannerView() const { return bannerView_.get(); }
    int retryLoadBanner() const { return retry_.retryLoadBanner(); }
    // Loaded and not hidden: a loaded view shows itself at the bottom, and a failed reload keeps
    // the advert it has.
    bool IsOnScreen() const { return loaded_ && !hidden_; }
    // Hiding through the view (as the facade does) is seen here too.
    void MarkHidden() { hidden_ = true; }

private:
    BannerRetry retry_;
    std::string adUnitId_;
    std::shared_ptr<sdk::BannerView> bannerView_;
    bool loaded_ = false;
    bool hidden_ = false;
};

class MRecAdmobAdManager final : public AdManager {
public:
    static MRecAdmobAdManager& Instance();
    explicit MRecAdmobAdManager(AdManagers& owner);
    ~MRecAdmobAdManager() override;

    std::string_view GetKeyRemoteEnable() const override { return "show_mrec_max"; }

    // Loads hidden: the rectangle appears only when displayed.
    void LoadMRec();
    void DisplayMRecBanner();
    void HideMRecBanner();
    bool IsShowingAds() const { return isShowingAds_; }
    int retryLoadBanner() const { return retry_.retryLoadBanner(); }

private:
    BannerRetry retry_;
    std::string adUnitId_;
    std::shared_ptr<sdk::BannerView> bannerView_;
    bool isShowingAds_ = false;
};

}  // namespace MainGame::Services::AdsService::Manager
