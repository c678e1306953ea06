#pragma once
// How the scripted analytics and remote-configuration SDK answers. JSON shape (every field may be
// left out; latencies in milliseconds of real time; each step may also be a list of steps, used
// one per call, the last one repeating):
//
//   {
//     "dependencyCheck":  { "latencyMs": 100, "status": "Available", "fault": null },
//     "setDefaults":      { "latencyMs": 20, "fault": null },
//     "fetchAndActivate": { "latencyMs": 500, "fault": null },
//     "collectionEnabled": true,
//     "serverValues":     { "ads_interval": 45, "banner_enabled": false },
//     "serverValuesFile": "remote_values.json"
//   }
//
// "status" is one of Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
// UnavailablePermission, UnavailableUpdateRequired, UnavailableUpdating, UnavailableOther.
// "fault" makes the task throw with that message. "collectionEnabled" is the state before the
// game switches collection. "serverValues" has the shape of the server-values file
// (server_values.h); "serverValuesFile" names such a file inside the script's folder (relative, no ".."), and
// is read after "serverValues" (its values win).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/server_values.h"
#include "sdk/common/scripted_sequence.h"

namespace sdk {

struct AnalyticsStep {
    std::int64_t latencyMicros = 0;
    std::optional<std::string> fault;
};

struct DependencyCheckStep {
    std::int64_t latencyMicros = 100'000;
    DependencyStatus status = DependencyStatus::Available;
    std::optional<std::string> fault;
};

struct AnalyticsScript {
    ScriptedSequence<DependencyCheckStep> dependencyCheck;
    ScriptedSequence<AnalyticsStep> setDefaults{AnalyticsStep{20'000, std::nullopt}};
    ScriptedSequence<AnalyticsStep> fetchAndActivate{AnalyticsStep{500'000, std::nullopt}};
    bool collectionEnabled = true;
    ServerValues serverValues;
    std::optional<std::filesystem::path> serverValuesFile;  // already resolved

    // Problems are logged and the defaults above kept (script_reader.h). A relative
    // "serverValuesFile" is resolved against `scriptFolder`.
    static AnalyticsScript FromJson(const nlohmann::json& script, const std::filesystem::path& scriptFolder = {});
};

}  // namespace sdk
