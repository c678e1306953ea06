/*
 * Drives ScriptedNotificationsSdk with hand-written scripts on a simulated clock and checks what a
 * caller can observe: request statuses, the channel and notification lists, the recorded calls and
 * the log. The tests that use the sdk build it on the fixture's engine, make their calls and,
 * where an answer is due, step frames, because a scripted answer appears as engine time passes.
 * The last test needs no sdk and reads scripts straight from JSON.
 */
#include <string>

#include "engine/testing/case_printer.h"
#include "sdk/notifications/scripted_notifications_sdk.h"
#include "sdk/tests/sdk_test_support.h"

namespace sdk::testing {
namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using NotificationsTest = SdkTest;

// One scripted answer: a request must stay pending for pendingMillis and then show `answer`.
// CaseName takes the test's suffix from `name`.
struct PermissionCase {
    const char* name;
    std::int64_t pendingMillis;
    PermissionStatus answer;
};

class Permission : public NotificationsTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(Permission, IsPendingForItsScriptedTimeThenAnswered) {
    const PermissionCase& c = GetParam();
    NotificationsScript script;
    // The script counts in microseconds, so the case's 400 ms becomes 400'000.
    script.permission = ScriptedSequence(PermissionStep{c.pendingMillis * 1000, c.answer});
    ScriptedNotificationsSdk sdk(engine, std::move(script));

    const auto request = sdk.RequestPermission();
    // This must hold for the case with a pending time of 0 as well, so a caller meets the pending
    // state even when the answer is immediate.
    EXPECT_EQ(request->status(), PermissionStatus::RequestPending) << "answered inside the call";
    // The way the game looks: once a frame.
    int pendingFrames = 0;
    // The cap of 1000 frames, 16 s of engine time, ends the loop when no answer comes. The status
    // check below then fails instead of the test hanging.
    while (request->status() == PermissionStatus::RequestPending && pendingFrames < 1000) {
        engine.StepSeconds(0.016);
        ++pendingFrames;
    }
    EXPECT_EQ(request->status(), c.answer);
    EXPECT_GE(nowMillis(), c.pendingMillis);
    // An answer is seen on a frame boundary, so it may be up to one frame late: 50 ms is passed at
    // the fourth frame, at 64 ms, within the limit of 66.
    EXPECT_LE(nowMillis(), c.pendingMillis + 16);
}

INSTANTIATE_TEST_SUITE_P(Answers, Permission,
                         ::testing::Values(PermissionCase{"GrantedAfterASecond", 1000, PermissionStatus::Allowed},
                                           PermissionCase{"GrantedAtOnce", 0, PermissionStatus::Allowed},
                                           PermissionCase{"Denied", 400, PermissionStatus::Denied},
                                           PermissionCase{"Blocked", 50, PermissionStatus::NotificationsBlocked}),
                         CaseName{});

TEST_F(NotificationsTest, EachRequestTakesTheNextScriptedAnswer) {
    NotificationsScript script;
    // Two steps serve three requests: once the steps run out, the last one is used again, so the
    // third request is Allowed too.
    script.permission = ScriptedSequence<PermissionStep>({{100'000, PermissionStatus::Denied}, {100'000, PermissionStatus::Allowed}});
    ScriptedNotificationsSdk sdk(engine, std::move(script));
    const auto first = sdk.RequestPermission();
    const auto second = sdk.RequestPermission();
    const auto third = sdk.RequestPermission();
    // The three delays run side by side from the same moment. If they ran one after another, the
    // third answer would need 300 ms and still be pending here.
    RunMillis(150);
    EXPECT_EQ(first->status(), PermissionStatus::Denied);
    EXPECT_EQ(second->status(), PermissionStatus::Allowed);
    EXPECT_EQ(third->status(), PermissionStatus::Allowed);
}

TEST_F(NotificationsTest, ARequestDroppedBeforeItsAnswerIsHarmless) {
    ScriptedNotificationsSdk sdk(engine);
    // The returned request is discarded at once, so the caller holds nothing when the answer falls
    // due. The answer must not be recorded as a call of its own either.
    sdk.RequestPermission();
    RunMillis(2000);
    EXPECT_EQ(sdk.recorder().names(), (std::vector<std::string>{"RequestPermission"}));
}

TEST_F(NotificationsTest, ChannelsAreKeptByIdAndRecordedWithEverySetting) {
    ScriptedNotificationsSdk sdk(engine);
    // Four registrations leave two channels. The second "general" replaces the first in place and
    // keeps position 0, and the nameless one is refused with a warning.
    sdk.RegisterChannel({"general", "General", "General notifications", Importance::Default});
    sdk.RegisterChannel({"daily_reward", "Daily Reward", "Daily Reward notifications", Importance::High});
    sdk.RegisterChannel({"general", "General Renamed", "General notifications", Importance::Low});
    sdk.RegisterChannel({"", "Nameless", "", Importance::Default});

    ASSERT_EQ(sdk.channels().size(), 2u);
    EXPECT_EQ(sdk.channels()[0].name, "General Renamed");
    EXPECT_EQ(sdk.channels()[0].importance, Importance::Low);
    EXPECT_EQ(sdk.channels()[1].id, "daily_reward");
    EXPECT_TRUE(LogHas(LogLevel::Warning, "'Nameless' has no id"));

    // The record holds the arguments as they were at the first call, so it still says Default
    // after the channel itself has become Low. Settings left out of the registration are recorded
    // with their defaults.
    const nlohmann::json& first = sdk.calls().at(0).arguments;
    EXPECT_EQ(first["importance"], "Default");
    EXPECT_EQ(first["description"], "General notifications");
    EXPECT_EQ(first["enableVibration"], false);
    EXPECT_EQ(first["lockScreenVisibility"], 0);
}

TEST_F(NotificationsTest, NotificationsAreScheduledOnKnownChannelsAndCancelledTogether) {
    ScriptedNotificationsSdk sdk(engine);
    sdk.RegisterChannel({"general", "General", "General notifications", Importance::Default});
    const Notification reminder{"Come back", "Your snorflets miss you", "icon_notification_small",
                                "icon_notification_large", 1'700'000'600, true};

    const int first = sdk.SendNotification(reminder, "general");
    const int second = sdk.SendNotification(reminder, "general");
    // An unregistered channel gives -1 and a warning and schedules nothing, so three sends leave
    // two entries.
    EXPECT_EQ(sdk.SendNotification(reminder, "unknown"), -1);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "unregistered channel 'unknown'"));
    EXPECT_NE(first, second);
    ASSERT_EQ(sdk.scheduled().size(), 2u);
    EXPECT_EQ(sdk.scheduled()[0].notification, reminder);
    EXPECT_EQ(sdk.scheduled()[0].channelId, "general");

    // Call 0 is the channel registration, so call 1 is the first notification sent.
    const nlohmann::json& sent = sdk.calls().at(1).arguments;
    EXPECT_EQ(sent["title"], "Come back");
    EXPECT_EQ(sent["text"], "Your snorflets miss you");
    EXPECT_EQ(sent["fireTimeUnixSeconds"], 1'700'000'600);
    EXPECT_EQ(sent["id"], first);

    sdk.CancelAllNotifications();
    EXPECT_TRUE(sdk.scheduled().empty());
    // The count is of what was scheduled before the list was emptied; the refused send is not part
    // of it.
    EXPECT_EQ(sdk.calls().back().arguments["cancelled"], 2);
}

TEST_F(NotificationsTest, TheScriptReadsItsAnswersAndRefusesStatesThatAreNoAnswer) {
    const auto script = NotificationsScript::FromJson(nlohmann::json::parse(
        R"({"permission": [{"pendingMs": 1500, "status": "Denied"}, {"status": "Allowed"}]})"));
    ASSERT_EQ(script.permission.steps().size(), 2u);
    EXPECT_EQ(script.permission.steps()[0].pendingMicros, 1'500'000);
    EXPECT_EQ(script.permission.steps()[0].status, PermissionStatus::Denied);
    // A field left out of a step keeps its default. Comparing with a default script instead of a
    // number keeps the test right if that default changes.
    EXPECT_EQ(script.permission.steps()[1].pendingMicros, NotificationsScript{}.permission.first().pendingMicros);
    EXPECT_TRUE(log.lines().empty());

    // A single object is read as a script of one step. RequestPending is no answer, so the step
    // falls back to Allowed and the log says which values are accepted.
    const auto pendingForever = NotificationsScript::FromJson(nlohmann::json::parse(
        R"({"permission": {"status": "RequestPending"}})"));
    EXPECT_EQ(pendingForever.permission.first().status, PermissionStatus::Allowed);
    EXPECT_TRUE(LogHas(LogLevel::Error, "permission.status: expected Allowed, Denied, DeniedDontAskAgain or NotificationsBlocked"));
}

}  // namespace
}  // namespace sdk::testing
