#pragma once
// The attribution gateway as every caller sees it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/services/analytics/event_params.h"

namespace MainGame::Services::Interfaces {

class IMMPService {
public:
    // Where a paid advert came from, in the game's numbering.
    enum class AdsMediation : std::uint8_t { Admob = 0, IronSource = 1, ApplovinMax = 2 };
    enum class AdsFormat : std::uint8_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
    using TextMap = std::map<std::string, std::string, std::less<>>;

    virtual ~IMMPService() = default;

    // `eventParams` alternates keys and values; every value that is not null travels as text.
    virtual void LogEvent(std::string_view eventName, const EventParams& eventParams) = 0;
    // The revenue of one paid impression. The format and the unit name are not sent.
    virtual void LogAdRevenue(std::string_view monetizationNetwork, AdsMediation mediationNetwork, double eventRevenue,
                              std::string_view revenueCurrency, AdsFormat adsFormat, std::string_view adUnitName,
                              const TextMap& additionalParameters) = 0;

protected:
    IMMPService() = default;
    IMMPService(const IMMPService&) = default;
    IMMPService& operator=(const IMMPService&) = default;
};

}  // namespace MainGame::Services::Interfaces
