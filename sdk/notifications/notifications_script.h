#pragma once
// How the scripted notifications answer. JSON shape (fields may be left out; the step may be a
// list of steps, one per permission request, the last one repeating):
//
//   { "permission": { "pendingMs": 1000, "status": "Allowed" } }
//
// A request reads RequestPending for "pendingMs" of real time, then "status": one of Allowed,
// Denied, DeniedDontAskAgain, NotificationsBlocked (NotRequested and RequestPending are refused).

#include <cstdint>

#include <nlohmann/json.hpp>

#include "sdk/common/scripted_sequence.h"
#include "sdk/notifications/notifications_sdk.h"

namespace sdk {

struct PermissionStep {
    std::int64_t pendingMicros = 1'000'000;
    PermissionStatus status = PermissionStatus::Allowed;
};

struct NotificationsScript {
    ScriptedSequence<PermissionStep> permission;

    // Problems are logged and the defaults kept (script_reader.h).
    static NotificationsScript FromJson(const nlohmann::json& script);
};

}  // namespace sdk
