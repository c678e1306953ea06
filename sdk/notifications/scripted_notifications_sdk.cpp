/*
 * Plays the notifications SDK from a script and keeps what the game asked for in memory. Each
 * permission request takes the next scripted step and gets its answer later through
 * ResultDelivery, while the other calls take effect at once. A channel has to be registered before
 * a notification can be scheduled on it. The four SDK calls are journalled, including those that
 * are then refused.
 */
#include "sdk/notifications/scripted_notifications_sdk.h"

#include <algorithm>
#include <utility>

#include "engine/kernel/log.h"

namespace sdk {

// Callers receive it as a pointer to const PermissionRequest, so they can only poll it; the answer
// queued in RequestPermission is what changes the status.
class ScriptedNotificationsSdk::Request final : public PermissionRequest {
public:
    PermissionStatus status() const override { return status_; }
    void Answer(PermissionStatus status) { status_ = status; }

private:
    PermissionStatus status_ = PermissionStatus::RequestPending;
};

ScriptedNotificationsSdk::ScriptedNotificationsSdk(engine::Engine& engine, NotificationsScript script)
    : delivery_(engine), script_(std::move(script)) {}

std::shared_ptr<const PermissionRequest> ScriptedNotificationsSdk::RequestPermission() {
    // Each request uses up a step, even if an earlier request is still pending.
    const PermissionStep step = script_.permission.Next();
    recorder_.Record("RequestPermission");
    auto request = std::make_shared<Request>();
    // The answer must not keep a request alive that every holder has dropped.
    delivery_.After(step.pendingMicros, [weak = std::weak_ptr<Request>(request), status = step.status] {
        if (auto held = weak.lock()) held->Answer(status);
    });
    // Still reads RequestPending here, even with a wait of 0, because the answer comes through the
    // main loop. If the SDK object goes away first, the queued answer is dropped and the request
    // stays pending.
    return request;
}

void ScriptedNotificationsSdk::RegisterChannel(const NotificationChannel& channel) {
    // Recorded before the id is checked, so a refused channel shows up in the journal too.
    recorder_.Record("RegisterChannel", {{"id", channel.id},
                                         {"name", channel.name},
                                         {"description", channel.description},
                                         {"importance", NameIn(kImportanceNames, channel.importance)},
                                         {"group", channel.group},
                                         {"canBypassDoNotDisturb", channel.canBypassDoNotDisturb},
                                         {"canShowBadge", channel.canShowBadge},
                                         {"enableLights", channel.enableLights},
                                         {"enableVibration", channel.enableVibration},
                                         {"lockScreenVisibility", channel.lockScreenVisibility}});
    if (channel.id.empty()) {
        engine::log::Warning("notifications: a channel named '" + channel.name + "' has no id; not registered");
        return;
    }
    // A known id is overwritten in place, which keeps its position in the list; notifications
    // already scheduled on it are left as they are.
    const auto same = std::find_if(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& known) { return known.id == channel.id; });
    if (same != channels_.end()) {
        *same = channel;
    } else {
        channels_.push_back(channel);
    }
}

int ScriptedNotificationsSdk::SendNotification(const Notification& notification, std::string_view channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& channel) { return channel.id == channelId; });
    // Only accepted notifications use up an id: a known, an unknown and again a known channel give
    // 1, -1 and 2. The id is settled before recording so that the journal can show it.
    const int id = known ? nextNotificationId_++ : -1;
    recorder_.Record("SendNotification", {{"channelId", channelId},
                                          {"title", notification.title},
                                          {"text", notification.text},
                                          {"smallIcon", notification.smallIcon},
                                          {"largeIcon", notification.largeIcon},
                                          {"fireTimeUnixSeconds", notification.fireTimeUnixSeconds},
                                          {"autoCancel", notification.autoCancel},
                                          {"id", id}});
    if (!known) {
        engine::log::Warning("notifications: '" + notification.title + "' is for the unregistered channel '" +
                             std::string(channelId) + "'; not scheduled");
        return -1;
    }
    scheduled_.push_back(ScheduledNotification{id, std::string(channelId), notification});
    return id;
}

void ScriptedNotificationsSdk::CancelAllNotifications() {
    // The count has to be taken before the list is cleared, or it would read 0. Channels and the
    // id counter are kept, so after ids 1 and 2 are cancelled the next notification gets 3.
    recorder_.Record("CancelAllNotifications", {{"cancelled", scheduled_.size()}});
    scheduled_.clear();
}

}  // namespace sdk
