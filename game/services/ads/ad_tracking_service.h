#pragma once
// Turns each advert step into its analytics event and, for the funnel's steps, an attribution
// event; each paid impression into "ad_impression" and an attribution revenue record. It keeps no
// state: events go to the analytics and attribution services serving at the moment of the call
// and are dropped when one does not exist.

#include "game/services/ads/ad_tracking_service_interface.h"
#include "game/services/analytics/mmp_service_interface.h"

namespace MainGame::Services::AdsService::Tracking {

class AdTrackingService final : public IAdTrackingService {
public:
    static IAdTrackingService& Instance();
    // The attribution format of the mediation SDK's format text, matched in lower case: "banner",
    // else "inter", else "reward", else a banner (a medium rectangle is one).
    static Interfaces::IMMPService::AdsFormat FormatOfText(std::string_view formatText);

    void BannerShow(std::string_view adNetwork) override;
    void BannerClick(std::string_view adNetwork) override;
    void BannerLoadFail(std::string_view error) override;
    void InterReady(std::string_view adNetwork) override;
    void InterCanShow(std::string_view intersSource) override;
    void InterNotReady(std::string_view intersSource, AdsFailReason reason) override;
    void InterLoadFailed(std::string_view errorCode, std::string_view message) override;
    void InterShowFail(std::string_view intersSource, std::string_view adNetwork, std::string_view error) override;
    void InterShow(std::string_view intersSource, std::string_view adNetwork) override;
    void InterClose(std::string_view intersSource, std::string_view adNetwork) override;
    void InterClick(std::string_view intersSource, std::string_view adNetwork) override;
    void CountInterShow(int count) override;
    void RewardReady(std::string_view adsNetwork) override;
    void RewardedLoadFailed(std::string_view errorCode, std::string_view message) override;
    void RewardClickToShow(std::string_view rewardedType) override;
    void RewardNotReady(std::string_view rewardedType, AdsFailReason reason) override;
    void RewardShow(std::string_view rewardedType, std::string_view adsNetwork) override;
    void RewardShowFail(std::string_view rewardedType, std::string_view error, std::string_view adsNetwork) override;
    void RewardClick(std::string_view rewardedType, std::string_view adsNetwork) override;
    void RewardComplete(std::string_view rewardedType, std::string_view adsNetwork) override;
    void RewardSkip(std::string_view rewardedType) override;
    void MRecShow(std::string_view adNetwork) override;
    void MRecClick(std::string_view adNetwork) override;
    void MRecLoadFail(std::string_view error) override;
    void MRecAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                         const std::optional<sdk::AdmobResponseInfo>& responseInfo) override;
    void OpenAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                         const std::optional<sdk::AdmobResponseInfo>& responseInfo) override;
    void CollapsibleBannerAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                                      const std::optional<sdk::AdmobResponseInfo>& responseInfo) override;
    void ImmersiveAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue, std::string_view adSource,
                              std::string_view adUnit) override;
    void AdRevenuePaidEvent(const std::optional<sdk::MediationAdInfo>& adInfo) override;
};

}  // namespace MainGame::Services::AdsService::Tracking
