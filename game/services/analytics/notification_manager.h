#pragma once
// The platform's local-notification channel: the permission, one channel per configured topic,
// and reminders. A plain object; its routine runs on a scene object of the caller's:
//
//   NotificationManager notifications(engine, sdks.notifications);
//   host.StartRoutine(notifications.CheckRegisterNotificationChannel());
//
// The routine keeps its own copy of the topics, so it may outlive the manager; the SDK must
// outlive both. With no SDK nothing is registered or scheduled (one error line).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/kernel/routine.h"
#include "game/services/analytics/notification_setting.h"
#include "sdk/notifications/notifications_sdk.h"

namespace engine {
class Engine;
}

namespace MainGame::Services::NotificationService {

class NotificationManager {
public:
    static constexpr std::string_view SmallIcon = "icon_notification_small";
    static constexpr std::string_view LargeIcon = "icon_notification_large";

    // Loads the asset "NotificationSetting".
    NotificationManager(engine::Engine& engine, sdk::NotificationsSdk* notifications);

    // Reads "remind_notification" (when off, waits one frame and goes on all the same), asks for
    // the permission and waits frame by frame while it is pending; when allowed, registers one
    // channel per topic, in order: id the topic, name its words capitalised and joined by blanks
    // ("daily_reward" gives "Daily Reward"), description the name + " notifications".
    engine::Routine CheckRegisterNotificationChannel() const;

    // Optionally cancels every pending notification, then schedules one on `channelId` for
    // `minuteRemind` minutes from now, cancelled when tapped.
    void ScheduleNotification(std::string_view channelId, std::string_view title, std::string_view body,
                              std::int64_t minuteRemind, bool cancelOldNotification) const;

    // The first character in upper case (ASCII), the rest unchanged; "" stays "".
    static std::string FirstCharToUpper(std::string_view inputString);
    // The channel name of a topic; empty words are left out, and a topic of no words is its own name.
    static std::string ChannelNameOf(std::string_view topic);

    const Constants::NotificationSetting& notificationSetting() const { return _notificationSetting; }

private:
    Constants::NotificationSetting _notificationSetting;
    sdk::NotificationsSdk* notifications_;
};

}  // namespace MainGame::Services::NotificationService
