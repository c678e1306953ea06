#pragma once
// The advert format managers of one run. Each is created on first access of its Instance() and
// kept as long as the set: the set of the serving advert facade lives as long as the facade,
// which is the whole run. Without a facade (a test world, or before the service loader ran) the
// managers come from a stand-by set without SDKs: nothing loads, every show answers at once; it
// is replaced by a fresh one whenever a facade starts.

#include <memory>

#include "game/services/ads/ads_sdk_provider.h"

namespace engine {
class Component;
}

namespace MainGame::Services::AdsService::Manager {

class InterstitialAdManager;
class RewardedAdManager;
class BannerAdManager;
class CollapsibleBannerAdManager;
class MRecAdManager;
class MRecAdmobAdManager;
class OpenAdsManager;

class AdManagers {
public:
    // `host` (the facade's component) runs the managers' delays; it owns this set.
    AdManagers(AdsSdkProvider sdks, engine::Component* host);
    ~AdManagers();
    AdManagers(const AdManagers&) = delete;
    AdManagers& operator=(const AdManagers&) = delete;

    // The serving facade's set, else the stand-by set.
    static AdManagers& Current();
    // Drops the stand-by set (a facade is starting).
    static void ResetStandBy();

    InterstitialAdManager& Interstitial();
    RewardedAdManager& Rewarded();
    BannerAdManager& Banner();
    CollapsibleBannerAdManager& CollapsibleBanner();
    MRecAdManager& MRec();
    MRecAdmobAdManager& MRecAdmob();
    OpenAdsManager& OpenAds();
    // The banners' managers when created, without creating them.
    const BannerAdManager* FindBanner() const { return banner_.get(); }
    const CollapsibleBannerAdManager* FindCollapsibleBanner() const { return collapsible_.get(); }

    const AdsSdkProvider& sdks() const { return sdks_; }
    engine::Component* host() const { return host_; }

private:
    AdsSdkProvider sdks_;
    engine::Component* host_;
    std::unique_ptr<InterstitialAdManager> interstitial_;
    std::unique_ptr<RewardedAdManager> rewarded_;
    std::unique_ptr<BannerAdManager> banner_;
    std::unique_ptr<CollapsibleBannerAdManager> collapsible_;
    std::unique_ptr<MRecAdManager> mrec_;
    std::unique_ptr<MRecAdmobAdManager> mrecAdmob_;
    std::unique_ptr<OpenAdsManager> openAds_;
};

}  // namespace MainGame::Services::AdsService::Manager
