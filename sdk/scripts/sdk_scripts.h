#pragma once
// The scripts of every stand-in in one JSON document, as the headless runner and the desktop
// program take them. Shape (each part may be left out; see each script's header for its own):
//
//   {
//     "analytics":     { ... },   sdk/analytics/analytics_script.h
//     "attribution":   { ... },   sdk/attribution/attribution_script.h
//     "notifications": { ... },   sdk/notifications/notifications_script.h
//     "store":         { ... },   sdk/store/store_script.h
//     "mediation":     { ... },   sdk/ads/ads_script.h
//     "admob":         { ... }    sdk/ads/ads_script.h
//   }

#include <filesystem>

#include <nlohmann/json.hpp>

#include "sdk/ads/ads_script.h"
#include "sdk/analytics/analytics_script.h"
#include "sdk/attribution/attribution_script.h"
#include "sdk/notifications/notifications_script.h"
#include "sdk/store/store_script.h"

namespace sdk {

struct SdkScripts {
    AnalyticsScript analytics;
    AttributionScript attribution;
    NotificationsScript notifications;
    StoreScript store;
    MediationScript mediation;
    AdmobScript admob;

    // Problems are logged and the defaults kept. Relative file names inside are resolved
    // against `scriptFolder`.
    static SdkScripts FromJson(const nlohmann::json& scripts, const std::filesystem::path& scriptFolder = {});
    // A file that cannot be read or is not JSON gives an error line and the default scripts.
    static SdkScripts LoadFile(const std::filesystem::path& path);
};

}  // namespace sdk
