/*
 * Hands out the advert format managers through two levels of lazy creation. Current() picks the
 * serving facade's set or a static stand-by one, and the accessors fill that set's slots on first
 * use. Each manager is built with a reference to its set.
 */
#include "game/services/ads/ad_managers.h"

#include "game/services/ads/ad_service.h"
#include "game/services/ads/banner_ad_managers.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/open_ads_manager.h"
#include "game/services/ads/rewarded_ad_manager.h"

namespace MainGame::Services::AdsService::Manager {

namespace {
std::unique_ptr<AdManagers>& StandBy() {
    static std::unique_ptr<AdManagers> standBy;
    return standBy;
}

template <class T>
T& Lazily(std::unique_ptr<T>& slot, AdManagers& owner) {
    // The slot is filled only after the constructor returns, so a manager's constructor must not
    // ask the set for that same manager: it would recurse.
    if (!slot) slot = std::make_unique<T>(owner);
    return *slot;
}
}  // namespace

AdManagers::AdManagers(AdsSdkProvider sdks, engine::Component* host) : sdks_(sdks), host_(host) {}
// Defined here because destroying the unique_ptr members needs the complete manager types, which
// the header only forward-declares.
AdManagers::~AdManagers() = default;

AdManagers& AdManagers::Current() {
    if (AdService* facade = AdService::InstancePrivate.get()) return facade->managers();
    std::unique_ptr<AdManagers>& standBy = StandBy();
    if (!standBy) standBy = std::make_unique<AdManagers>(AdsSdkProvider{}, nullptr);
    return *standBy;
}

// References to stand-by managers dangle after this.
void AdManagers::ResetStandBy() { StandBy().reset(); }

InterstitialAdManager& AdManagers::Interstitial() { return Lazily(interstitial_, *this); }
RewardedAdManager& AdManagers::Rewarded() { return Lazily(rewarded_, *this); }
BannerAdManager& AdManagers::Banner() { return Lazily(banner_, *this); }
CollapsibleBannerAdManager& AdManagers::CollapsibleBanner() { return Lazily(collapsible_, *this); }
MRecAdManager& AdManagers::MRec() { return Lazily(mrec_, *this); }
MRecAdmobAdManager& AdManagers::MRecAdmob() { return Lazily(mrecAdmob_, *this); }
OpenAdsManager& AdManagers::OpenAds() { return Lazily(openAds_, *this); }

}  // namespace MainGame::Services::AdsService::Manager
