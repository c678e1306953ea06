#pragma once
// What the game asks of the attribution SDK: initialise with the developer key and the app id,
// start, send named events with text values, and log the revenue of paid advert impressions.
// The developer key is a credential: nothing that takes it may record or print it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "sdk/common/enum_names.h"
#include "sdk/common/task_result.h"

namespace sdk {

using TextMap = std::map<std::string, std::string, std::less<>>;

// The SDK's own numbering of mediation platforms.
enum class MediationNetwork : std::uint8_t { GoogleAdMob = 1, IronSource = 2, ApplovinMax = 3 };

inline constexpr EnumNames<MediationNetwork, 3> kMediationNetworkNames{{
    {MediationNetwork::GoogleAdMob, "GoogleAdMob"},
    {MediationNetwork::IronSource, "IronSource"},
    {MediationNetwork::ApplovinMax, "ApplovinMax"},
}};
constexpr std::string_view MediationNetworkName(MediationNetwork network) {
    return NameIn(kMediationNetworkNames, network);
}

struct AdRevenueRecord {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::GoogleAdMob;
    std::string currency;
    double revenue = 0.0;
};

class AttributionSdk {
public:
    using StartCallback = std::function<void(const TaskResult<>&)>;

    virtual ~AttributionSdk() = default;

    // An empty key, or one with anything but letters and digits, leaves the SDK uninitialised.
    virtual void Initialise(std::string_view developerKey, std::string_view appId) = 0;
    // Answers later; faults when the SDK is not initialised.
    virtual void Start(StartCallback done = {}) = 0;
    virtual bool IsInitialised() const = 0;
    // Dropped while the SDK is not initialised.
    virtual void SendEvent(std::string_view name, const TextMap& values) = 0;
    virtual void LogAdRevenue(const AdRevenueRecord& record, const TextMap& additionalParameters) = 0;
};

}  // namespace sdk
