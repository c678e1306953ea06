#pragma once
// What the game asks of the platform's local notifications: the permission (a request whose
// status the game polls frame by frame), channels, scheduled notifications and cancelling them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/common/enum_names.h"

namespace sdk {

enum class PermissionStatus : std::uint8_t {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedDontAskAgain = 3,
    RequestPending = 4,
    NotificationsBlocked = 5,
};

inline constexpr EnumNames<PermissionStatus, 6> kPermissionStatusNames{{
    {PermissionStatus::NotRequested, "NotRequested"},
    {PermissionStatus::Allowed, "Allowed"},
    {PermissionStatus::Denied, "Denied"},
    {PermissionStatus::DeniedDontAskAgain, "DeniedDontAskAgain"},
    {PermissionStatus::RequestPending, "RequestPending"},
    {PermissionStatus::NotificationsBlocked, "NotificationsBlocked"},
}};
constexpr std::string_view PermissionStatusName(PermissionStatus status) {
    return NameIn(kPermissionStatusNames, status);
}

class PermissionRequest {
public:
    virtual ~PermissionRequest() = default;
    // RequestPending until the person answers.
    virtual PermissionStatus status() const = 0;
};

enum class Importance : std::uint8_t { None = 0, Low = 2, Default = 3, High = 4 };

inline constexpr EnumNames<Importance, 4> kImportanceNames{{
    {Importance::None, "None"},
    {Importance::Low, "Low"},
    {Importance::Default, "Default"},
    {Importance::High, "High"},
}};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    std::string group;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTimeUnixSeconds = 0;
    bool autoCancel = false;  // cancelled when tapped

    friend bool operator==(const Notification&, const Notification&) = default;
};

class NotificationsSdk {
public:
    virtual ~NotificationsSdk() = default;

    // The request lives as long as any holder keeps it.
    virtual std::shared_ptr<const PermissionRequest> RequestPermission() = 0;
    // A channel with an id already registered replaces it.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The notification's id, or -1 when the channel is not registered.
    virtual int SendNotification(const Notification& notification, std::string_view channelId) = 0;
    // Every scheduled notification of the application.
    virtual void CancelAllNotifications() = 0;
};

}  // namespace sdk
