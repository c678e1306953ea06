#pragma once
// How the scripted store (in-app review, in-app update) answers. JSON shape (fields may be left
// out; latencies in milliseconds of real time; each step may be a list of steps used one per
// call, the last one repeating):
//
//   {
//     "requestReview": { "latencyMs": 300, "error": "NoError" },
//     "launchReview":  { "latencyMs": 1000, "error": "NoError" },
//     "updateInfo":    { "latencyMs": 400, "error": "NoError", "availability": "UpdateAvailable", "priority": 4 },
//     "startUpdate":   { "latencyMs": 2000, "error": "NoError", "status": "Downloaded" }
//   }
//
// Review errors: NoError, StoreNotFound, NetworkError, InvalidRequest, InternalError,
// ErrorUnknown. Update errors: NoError, ApiNotAvailable, NetworkError, InvalidRequest,
// UpdateUnavailable, InstallNotAllowed, ErrorUnknown. Availability: Unknown, UpdateNotAvailable,
// UpdateAvailable, DeveloperTriggeredUpdateInProgress; priority 0 to 5. "status" is the state the
// started update ends in: Downloaded, Installed, Failed or Canceled; without it an immediate
// update ends Installed, a flexible one Downloaded, and one with an error Failed.

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "sdk/common/scripted_sequence.h"
#include "sdk/store/review_sdk.h"
#include "sdk/store/update_sdk.h"

namespace sdk {

struct ReviewStep {
    std::int64_t latencyMicros = 300'000;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

struct UpdateInfoStep {
    std::int64_t latencyMicros = 400'000;
    UpdateErrorCode error = UpdateErrorCode::NoError;
    UpdateAvailability availability = UpdateAvailability::UpdateNotAvailable;
    int priority = 0;
};

struct UpdateStep {
    std::int64_t latencyMicros = 2'000'000;
    UpdateErrorCode error = UpdateErrorCode::NoError;
    std::optional<UpdateStatus> status;
};

struct StoreScript {
    ScriptedSequence<ReviewStep> requestReview;
    ScriptedSequence<ReviewStep> launchReview{ReviewStep{1'000'000, ReviewErrorCode::NoError}};
    ScriptedSequence<UpdateInfoStep> updateInfo;
    ScriptedSequence<UpdateStep> startUpdate;

    // Problems are logged and the defaults kept (script_reader.h).
    static StoreScript FromJson(const nlohmann::json& script);
};

}  // namespace sdk
