#pragma once
// The defaults map of the remote configuration: the fifteen fixed keys with their shipped values
// boxed as bool, 64-bit or 32-bit integer, then the two advert unit lists as compact JSON text,
// then the asset's free keys in list order, their values text. The order is the installing order.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/analytics/remote_config_sdk.h"

namespace MainGame::Constants {
struct RemoteConfigSetting;
}

namespace MainGame::Services::FirebaseService {

using RemoteConfigDefault = std::variant<bool, std::int64_t, std::int32_t, std::string>;
using RemoteConfigDefaultMap = std::vector<std::pair<std::string, RemoteConfigDefault>>;

RemoteConfigDefaultMap BuildRemoteConfigDefaults(const Constants::RemoteConfigSetting& setting);

// The same map as the remote-configuration SDK takes it (32-bit integers widened).
sdk::ConfigDefaults ToSdkDefaults(const RemoteConfigDefaultMap& defaults);

// ["a","b"], or [] for an empty list.
std::string CompactJsonList(const std::vector<std::string>& texts);

}  // namespace MainGame::Services::FirebaseService
