/*
 * A pure interface through which the advert managers report what happened to their adverts. Each
 * operation returns nothing, so a caller learns nothing about delivery and carries on. The events
 * are grouped by format, and the paid impressions come in two shapes because the two SDKs describe
 * revenue with different types. Text arrives as views that own nothing, so an implementation that
 * keeps a string beyond the call has to copy it.
 */
#pragma once
// The advert analytics: one operation per step of an advert's life and per paid impression.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/services/ads/ads_enums.h"
#include "sdk/ads/admob_sdk.h"
#include "sdk/ads/mediation_sdk.h"

namespace MainGame::Services::AdsService::Tracking {

class IAdTrackingService {
public:
    using AdsFailReason = Manager::AdsFailReason;

    // Virtual, so that an implementation deleted through this interface runs its own destructor.
    virtual ~IAdTrackingService() = default;

    // Both banner managers send this from their load callback, so it counts loaded banners,
    // including reloads, and not calls to display one.
    virtual void BannerShow(std::string_view adNetwork) = 0;
    virtual void BannerClick(std::string_view adNetwork) = 0;
    // The text is an error name for the mediation SDK and a decimal code for the second SDK.
    virtual void BannerLoadFail(std::string_view error) = 0;
    virtual void InterReady(std::string_view adNetwork) = 0;
    virtual void InterCanShow(std::string_view intersSource) = 0;
    virtual void InterNotReady(std::string_view intersSource, AdsFailReason reason) = 0;
    virtual void InterLoadFailed(std::string_view errorCode, std::string_view message) = 0;
    virtual void InterShowFail(std::string_view intersSource, std::string_view adNetwork, std::string_view error) = 0;
    virtual void InterShow(std::string_view intersSource, std::string_view adNetwork) = 0;
    virtual void InterClose(std::string_view intersSource, std::string_view adNetwork) = 0;
    virtual void InterClick(std::string_view intersSource, std::string_view adNetwork) = 0;
    virtual void CountInterShow(int count) = 0;
    virtual void RewardReady(std::string_view adsNetwork) = 0;
    virtual void RewardedLoadFailed(std::string_view errorCode, std::string_view message) = 0;
    virtual void RewardClickToShow(std::string_view rewardedType) = 0;
    virtual void RewardNotReady(std::string_view rewardedType, AdsFailReason reason) = 0;
    virtual void RewardShow(std::string_view rewardedType, std::string_view adsNetwork) = 0;
    // Here the error comes before the network, the reverse of InterShowFail. Both are string
    // views, so swapped arguments still compile.
    virtual void RewardShowFail(std::string_view rewardedType, std::string_view error, std::string_view adsNetwork) = 0;
    virtual void RewardClick(std::string_view rewardedType, std::string_view adsNetwork) = 0;
    virtual void RewardComplete(std::string_view rewardedType, std::string_view adsNetwork) = 0;
    virtual void RewardSkip(std::string_view rewardedType) = 0;
    virtual void MRecShow(std::string_view adNetwork) = 0;
    virtual void MRecClick(std::string_view adNetwork) = 0;
    virtual void MRecLoadFail(std::string_view error) = 0;
    // Paid impressions of the second SDK's views and app-open advert: nothing without a value;
    // a missing response or adapter leaves the source and unit out.
    virtual void MRecAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                                 const std::optional<sdk::AdmobResponseInfo>& responseInfo) = 0;
    virtual void OpenAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                                 const std::optional<sdk::AdmobResponseInfo>& responseInfo) = 0;
    virtual void CollapsibleBannerAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue,
                                              const std::optional<sdk::AdmobResponseInfo>& responseInfo) = 0;
    // Takes source and unit as plain text, where the other paid events of this SDK take the
    // response information.
    virtual void ImmersiveAdPaidEvent(const std::optional<sdk::AdmobAdValue>& adValue, std::string_view adSource,
                                      std::string_view adUnit) = 0;
    // A paid impression of the mediation SDK: nothing without its information.
    virtual void AdRevenuePaidEvent(const std::optional<sdk::MediationAdInfo>& adInfo) = 0;

protected:
    // Protected copying lets implementations be copied while preventing a copy through the
    // interface, which would slice.
    IAdTrackingService() = default;
    IAdTrackingService(const IAdTrackingService&) = default;
    IAdTrackingService& operator=(const IAdTrackingService&) = default;
};

}  // namespace MainGame::Services::AdsService::Tracking
