/*
 * Turns the notifications JSON into a sequence of permission steps, with unknown fields reported
 * both at the top level and inside each step.
 */
#include "sdk/notifications/notifications_script.h"

#include "sdk/common/script_reader.h"

namespace sdk {

namespace {
// The answers a person can give; the other statuses are states of the request itself.
constexpr EnumNames<PermissionStatus, 4> kAnswerNames{{
    {PermissionStatus::Allowed, "Allowed"},
    {PermissionStatus::Denied, "Denied"},
    {PermissionStatus::DeniedDontAskAgain, "DeniedDontAskAgain"},
    {PermissionStatus::NotificationsBlocked, "NotificationsBlocked"},
}};

PermissionStep ReadPermissionStep(const ScriptReader& reader, const PermissionStep& fallback) {
    reader.ReportUnknownFields({"pendingMs", "status"});
    return PermissionStep{reader.MillisAsMicros("pendingMs", fallback.pendingMicros),
                          reader.Enum("status", kAnswerNames, fallback.status)};
}
}  // namespace

NotificationsScript NotificationsScript::FromJson(const nlohmann::json& script) {
    NotificationsScript result;
    const ScriptReader reader("notifications script", "", script);
    reader.ReportUnknownFields({"permission"});
    // Every step starts from the default one, not from the step before it. In [{"pendingMs": 0},
    // {"status": "Denied"}] the second step therefore waits the default 1,000,000 microseconds
    // again.
    result.permission = ReadSequence(reader, "permission", result.permission.first(), ReadPermissionStep);
    return result;
}

}  // namespace sdk
