/*
 * Asks the platform for the notification permission, registers a channel per configured topic and
 * schedules local reminders. The constructor loads the topics once; the registering routine takes
 * a copy of them with the SDK pointer and runs on frame by frame without touching the manager
 * again. Scheduling does not depend on that routine: it neither waits for the permission nor
 * checks that its channel id was registered.
 */
#include "game/services/analytics/notification_manager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/kernel/engine.h"
#include "game/core/game_logger.h"
#include "game/core/tool_utils.h"
#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/remote_config_values.h"

namespace MainGame::Services::NotificationService {

namespace {

using Utils::GameLogger;

// The id is the raw topic, so ScheduleNotification has to be given "daily_reward", not the display
// name "Daily Reward".
sdk::NotificationChannel ChannelOf(const std::string& topic) {
    sdk::NotificationChannel channel;
    channel.id = topic;
    channel.name = NotificationManager::ChannelNameOf(topic);
    channel.description = channel.name + " notifications";
    channel.importance = sdk::Importance::Default;
    channel.lockScreenVisibility = 0;
    return channel;
}

// Takes its topics by value: the routine may outlive the manager that started it.
engine::Routine RegisterChannels(std::vector<std::string> topics, sdk::NotificationsSdk* notifications) {
    if (notifications == nullptr) {
        GameLogger::LogError("NotificationManager: no notifications SDK was given; no channel is registered");
        co_return;
    }
    // The switch does not stop the registration; when off it only defers it by a frame.
    if (!FirebaseService::RemoteConfigValues::GetBool(Constants::ConfigConstants::KeyRemindNotificationEnabled))
        co_await engine::NextFrame{};

    // The shared pointer lives in the coroutine's frame, which keeps the request alive across the
    // frames the loop waits.
    const std::shared_ptr<const sdk::PermissionRequest> request = notifications->RequestPermission();
    while (request->status() == sdk::PermissionStatus::RequestPending) co_await engine::NextFrame{};
    // A refusal, or any other settled answer but Allowed, ends the routine without a log line.
    if (request->status() != sdk::PermissionStatus::Allowed) co_return;

    for (const std::string& topic : topics) {
        const sdk::NotificationChannel channel = ChannelOf(topic);
        GameLogger::Log("Register notification channel id " + channel.id + " and name " + channel.name);
        notifications->RegisterChannel(channel);
    }
}

}  // namespace

NotificationManager::NotificationManager(engine::Engine& engine, sdk::NotificationsSdk* notifications)
    : _notificationSetting(Constants::NotificationSetting::Load(engine)), notifications_(notifications) {}

engine::Routine NotificationManager::CheckRegisterNotificationChannel() const {
    return RegisterChannels(_notificationSetting.TopicRegister, notifications_);
}

void NotificationManager::ScheduleNotification(std::string_view channelId, std::string_view title,
                                               std::string_view body, std::int64_t minuteRemind,
                                               bool cancelOldNotification) const {
    if (notifications_ == nullptr) {
        GameLogger::LogError("NotificationManager: no notifications SDK was given; '" + std::string(title) +
                             "' is not scheduled");
        return;
    }
    // Cancelling has to come before sending, or the new reminder would be cancelled with the old
    // ones.
    if (cancelOldNotification) notifications_->CancelAllNotifications();

    const std::int64_t now = Utils::ToolUtils::GetCurrentUnixTimestampSeconds();
    // Far-off reminders saturate rather than overflow.
    std::int64_t offset = 0;
    std::int64_t fireTime = 0;
    // With 90 minutes the offset is 5400 seconds. When the product overflows, the addition is
    // skipped and the sign of `minuteRemind` picks the limit. A negative count that fits is
    // accepted and gives a time in the past.
    if (__builtin_mul_overflow(minuteRemind, std::int64_t{60}, &offset) || __builtin_add_overflow(now, offset, &fireTime))
        fireTime = minuteRemind > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();

    sdk::Notification notification;
    notification.title = std::string(title);
    notification.text = std::string(body);
    notification.smallIcon = std::string(SmallIcon);
    notification.largeIcon = std::string(LargeIcon);
    notification.fireTimeUnixSeconds = fireTime;
    notification.autoCancel = true;
    notifications_->SendNotification(notification, channelId);
}

// The plain range test ignores the locale and leaves bytes of multi-byte characters alone.
std::string NotificationManager::FirstCharToUpper(std::string_view inputString) {
    std::string text(inputString);
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

std::string NotificationManager::ChannelNameOf(std::string_view topic) {
    std::string name;
    std::size_t start = 0;
    // For "daily_reward" (12 characters) the words are cut at 0 to 5 and 6 to 12, then `start`
    // becomes 13 and the loop ends. Clamping `end` to the size turns "not found" into the last
    // word's end.
    while (start <= topic.size()) {
        const std::size_t end = std::min(topic.find('_', start), topic.size());
        const std::string_view word = topic.substr(start, end - start);
        if (!word.empty()) {
            if (!name.empty()) name += ' ';
            name += FirstCharToUpper(word);
        }
        start = end + 1;
    }
    // "__" has no word and comes back as it is, so a non-empty topic never gets a blank name.
    return name.empty() ? std::string(topic) : name;
}

}  // namespace MainGame::Services::NotificationService
