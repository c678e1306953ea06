#pragma once
// The local-notifications stand-in. A permission request reads RequestPending for its scripted
// time, then the scripted answer, which arrives through the main loop. Channels and scheduled
// notifications are kept so that tests can read them; nothing is ever shown.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/common/call_recorder.h"
#include "sdk/common/result_delivery.h"
#include "sdk/notifications/notifications_script.h"
#include "sdk/notifications/notifications_sdk.h"

namespace engine {
class Engine;
}

namespace sdk {

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

class ScriptedNotificationsSdk final : public NotificationsSdk {
public:
    explicit ScriptedNotificationsSdk(engine::Engine& engine, NotificationsScript script = {});
    ScriptedNotificationsSdk(const ScriptedNotificationsSdk&) = delete;
    ScriptedNotificationsSdk& operator=(const ScriptedNotificationsSdk&) = delete;

    void SetScript(NotificationsScript script) { script_ = std::move(script); }

    std::shared_ptr<const PermissionRequest> RequestPermission() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, std::string_view channelId) override;
    void CancelAllNotifications() override;

    // --- what tests read ---
    const std::vector<RecordedCall>& calls() const { return recorder_.calls(); }
    const CallRecorder& recorder() const { return recorder_; }
    // In the order they were first registered.
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }

private:
    class Request;

    ResultDelivery delivery_;
    NotificationsScript script_;
    CallRecorder recorder_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int nextNotificationId_ = 1;
};

}  // namespace sdk
