#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/testing/case_printer.h"
#include "game/core/tests/core_test_support.h"
#include "game/services/analytics/firebase_service.h"
#include "game/services/analytics/notification_manager.h"
#include "game/services/analytics/notification_setting.h"
#include "game/services/analytics/service_templates.h"
#include "game/services/analytics/tests/services_test_support.h"

namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using MainGame::Constants::NotificationSetting;
using MainGame::Services::ServiceTemplateNames;
using MainGame::Services::NotificationService::NotificationManager;
using services_test::ServicesTest;

// A scene object to host the registration routine.
class Host : public engine::Component {
public:
    using engine::Component::Component;
};

// The step's delay is in microseconds, so 100 ms becomes 100000. The status is the answer once
// that time has passed; until then the request is pending.
sdk::SdkScripts PermissionScript(std::int64_t pendingMillis, sdk::PermissionStatus status) {
    sdk::SdkScripts scripts;
    scripts.notifications.permission = sdk::ScriptedSequence(sdk::PermissionStep{pendingMillis * 1000, status});
    return scripts;
}

// A test that needs another permission answer must change scripts_ before calling Register,
// because Register copies it into the new world. As members of the derived class, the manager and
// the temporary directory are destroyed before the world held by the base.
class NotificationTest : public ServicesTest {
protected:
    // Starts the registration with the given topics in the asset (the shipped asset when none).
    void Register(std::optional<std::string> assetText = std::nullopt, bool withAnalytics = true) {
        // The asset is written before the restart, so it is in place by the time the new engine
        // exists with that directory as its root. Without a text the default configuration is
        // used, and with it the shipped asset.
        if (assetText) {
            assets_.Write("NotificationSetting.json", *assetText);
            Restart(engine::EngineConfig{.assetsRoot = assets_.path()}, scripts_);
        } else {
            Restart({}, scripts_);
        }
        // The service must exist before the routine starts, because the routine's remind switch
        // depends on it. Leaving it out is how a test gets a switch that reads false.
        if (withAnalytics) world->Create(ServiceTemplateNames::Firebase);
        manager_.emplace(world->engine, &world->sdks.notifications);
        host_ = &world->engine.CreateGameObject("Host").AddComponent<Host>();
        // StartRoutine runs the routine up to its first wait before returning, so a permission
        // request made without waiting is already recorded when Register ends.
        host_->StartRoutine(manager_->CheckRegisterNotificationChannel());
    }
    const std::vector<sdk::NotificationChannel>& channels() const { return world->sdks.notifications.channels(); }

    // By default the answer is Allowed after 100 ms, so a run of 1000 ms leaves ample time for the
    // channel to appear.
    sdk::SdkScripts scripts_ = PermissionScript(100, sdk::PermissionStatus::Allowed);
    core_test::TemporaryDirectory assets_{"notifications"};
    std::optional<NotificationManager> manager_;
    // Borrowed from the current world's engine: a restart leaves it pointing into the old world
    // until Register sets it again.
    Host* host_ = nullptr;
};

// One topic fixes all the text fields: the id is the topic itself, the name is its capitalised
// form, and the description is that name followed by " notifications". The remaining options are
// expected at their plain settings.
TEST_F(NotificationTest, TheDefaultTopicRegistersOneGeneralChannel) {
    Register();
    world->RunMillis(1000);
    ASSERT_EQ(channels().size(), 1u);
    const sdk::NotificationChannel& channel = channels()[0];
    EXPECT_EQ(channel.id, "general");
    EXPECT_EQ(channel.name, "General");
    EXPECT_EQ(channel.description, "General notifications");
    EXPECT_EQ(channel.importance, sdk::Importance::Default);
    EXPECT_EQ(channel.group, "");
    EXPECT_FALSE(channel.canBypassDoNotDisturb || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    EXPECT_EQ(channel.lockScreenVisibility, 0);
}

// The answer is due at 600 ms. The first check is made at about 500 ms, before it, and the second
// at about 700 ms, after it, so the channel can only have come from the answer.
TEST_F(NotificationTest, WaitsWhileThePermissionIsPending) {
    scripts_ = PermissionScript(600, sdk::PermissionStatus::Allowed);
    Register();
    world->RunMillis(500);
    EXPECT_TRUE(channels().empty());
    world->RunMillis(200);
    EXPECT_EQ(channels().size(), 1u);
}

// Runs one test body for each status that is not a permission; each must end with no channel.
class NotificationRefused : public NotificationTest, public ::testing::WithParamInterface<sdk::PermissionStatus> {};

TEST_P(NotificationRefused, RegistersNothing) {
    scripts_ = PermissionScript(100, GetParam());
    Register();
    world->RunMillis(1000);
    EXPECT_TRUE(channels().empty());
    // The empty list above shows the outcome; the recorder also shows that no registration call
    // was made at all, not even one that had no effect.
    EXPECT_TRUE(world->sdks.notifications.recorder().Named("RegisterChannel").empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, NotificationRefused,
                         ::testing::Values(sdk::PermissionStatus::Denied, sdk::PermissionStatus::DeniedDontAskAgain,
                                           sdk::PermissionStatus::NotificationsBlocked),
                         [](const auto& tested) { return std::string(sdk::PermissionStatusName(tested.param)); });

TEST_F(NotificationTest, WithTheRemindSwitchOffTheRequestWaitsOneFrame) {
    // No analytics service: the switch reads false. The request comes a frame later all the same.
    Register(std::nullopt, /*withAnalytics=*/false);
    // No frame has been stepped since the routine started, so a request found here would mean that
    // the routine had not waited.
    EXPECT_TRUE(world->sdks.notifications.recorder().Named("RequestPermission").empty());
    world->engine.StepSeconds(0.02);
    EXPECT_EQ(world->sdks.notifications.recorder().Named("RequestPermission").size(), 1u);
    world->RunMillis(1000);
    EXPECT_EQ(channels().size(), 1u);
}

TEST_F(NotificationTest, WithTheRemindSwitchOnTheRequestIsAtOnce) {
    Register();
    world->RunMillis(100);  // the remote defaults are installed: the switch reads true
    // A second run of the routine, with no frame stepped afterwards. The first run, started by
    // Register, has made its request by now, so a total of two proves that this one asked within
    // the StartRoutine call.
    host_->StartRoutine(manager_->CheckRegisterNotificationChannel());
    EXPECT_EQ(world->sdks.notifications.recorder().Named("RequestPermission").size(), 2u);
}

struct TopicCase {
    const char* name;
    const char* topic;
    const char* channelName;
};

class NotificationTopicNames : public NotificationTest, public ::testing::WithParamInterface<TopicCase> {};

// Empty words never reach FirstCharToUpper's first character; the channel still registers.
TEST_P(NotificationTopicNames, GiveTheChannelItsName) {
    // The name is checked twice: here straight from the helper, and below as it arrives on the
    // registered channel.
    EXPECT_EQ(NotificationManager::ChannelNameOf(GetParam().topic), GetParam().channelName);
    // The topic is pasted unescaped into the JSON text, so a new case must not contain quotes or
    // backslashes. For "daily_reward" the list becomes ["daily_reward"].
    Register(R"({"TopicRegister": [")" + std::string(GetParam().topic) + R"("]})");
    world->RunMillis(1000);
    ASSERT_EQ(channels().size(), 1u);
    EXPECT_EQ(channels()[0].id, GetParam().topic);
    EXPECT_EQ(channels()[0].name, GetParam().channelName);
    EXPECT_EQ(channels()[0].description, std::string(GetParam().channelName) + " notifications");
}

// Underscores separate words and empty words are dropped: "a__b" splits into "a", "" and "b" and
// gives "A B". When no word is left, as with "__", the topic itself serves as the name. The id
// keeps the underscores in every case.
INSTANTIATE_TEST_SUITE_P(Topics, NotificationTopicNames,
                         ::testing::Values(TopicCase{"OneWord", "general", "General"},
                                           TopicCase{"TwoWords", "daily_reward", "Daily Reward"},
                                           TopicCase{"TrailingUnderscore", "general_", "General"},
                                           TopicCase{"LeadingUnderscore", "_daily", "Daily"},
                                           TopicCase{"DoubleUnderscore", "a__b", "A B"},
                                           TopicCase{"OnlyUnderscores", "__", "__"},
                                           TopicCase{"Capitalised", "Big_deal", "Big Deal"}),
                         services_test::CaseName());

// Only the first character may change, so "aBC" becomes "ABC" and the rest keeps its case. A digit
// has no upper case and stays, and an empty text comes back empty.
TEST(NotificationManagerText, FirstCharToUpper) {
    EXPECT_EQ(NotificationManager::FirstCharToUpper("general"), "General");
    EXPECT_EQ(NotificationManager::FirstCharToUpper("x"), "X");
    EXPECT_EQ(NotificationManager::FirstCharToUpper(""), "");
    EXPECT_EQ(NotificationManager::FirstCharToUpper("9lives"), "9lives");
    EXPECT_EQ(NotificationManager::FirstCharToUpper("aBC"), "ABC");
}

TEST(NotificationSettingAsset, KeepsItsTopicsAndReportsTheBadOnes) {
    engine::CapturingLogSink log;
    const NotificationSetting setting =
        NotificationSetting::FromJson(nlohmann::json::parse(R"({"TopicRegister": ["general", "", 5, "a__b"]})"));
    EXPECT_EQ(setting.TopicRegister, (std::vector<std::string>{"general", "a__b"}));
    // One error each for the empty topic and the number 5, both of which are dropped. The topic
    // "a__b" is usable, so it is kept and earns a warning instead.
    EXPECT_EQ(log.TextsAt(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "topic 'a__b' has empty words"));
}

// An object without the list and a root that is not an object both end with the one topic
// "general". One sink hears both calls, so the two errors are their total.
TEST(NotificationSettingAsset, WithoutAListFallsBackToGeneral) {
    engine::CapturingLogSink log;
    EXPECT_EQ(NotificationSetting::FromJson(nlohmann::json::object()).TopicRegister,
              std::vector<std::string>{"general"});
    EXPECT_EQ(NotificationSetting::FromJson(nlohmann::json::array()).TopicRegister, std::vector<std::string>{"general"});
    EXPECT_EQ(log.TextsAt(LogLevel::Error).size(), 2u);
}

TEST_F(NotificationTest, SchedulesAReminderOnItsChannel) {
    Register();
    world->RunMillis(1000);
    // A fixed clock makes the fire times exact. Delays are in minutes: 90 gives 1700000000 + 5400
    // = 1700005400, and 5 gives 1700000300.
    world->engine.SetUnixClock([] { return std::int64_t{1'700'000'000}; });
    manager_->ScheduleNotification("general", "Come back", "Your base misses you", 90, false);
    manager_->ScheduleNotification("general", "Again", "Later", 5, true);

    const auto& scheduled = world->sdks.notifications.scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "the second call cancelled the first";
    EXPECT_EQ(scheduled[0].channelId, "general");
    const sdk::Notification expected{"Again", "Later", "icon_notification_small", "icon_notification_large",
                                     1'700'000'000 + 5 * 60, true};
    EXPECT_EQ(scheduled[0].notification, expected);
    // The cancelled reminder is gone from the scheduled list, but the recorder keeps its call, so
    // its fire time can still be checked there.
    EXPECT_EQ(world->sdks.notifications.recorder().Named("SendNotification")[0].arguments["fireTimeUnixSeconds"],
              1'700'000'000 + 90 * 60);
}

// The largest 64-bit count of minutes cannot be multiplied by 60 in the same type, and signed
// overflow is undefined in C++. The fire time must stop at the largest value, and the reminder is
// still scheduled.
TEST_F(NotificationTest, AFarOffReminderSaturatesInsteadOfOverflowing) {
    Register();
    world->RunMillis(1000);
    manager_->ScheduleNotification("general", "Never", "", std::numeric_limits<std::int64_t>::max(), false);
    ASSERT_EQ(world->sdks.notifications.scheduled().size(), 1u);
    EXPECT_EQ(world->sdks.notifications.scheduled()[0].notification.fireTimeUnixSeconds,
              std::numeric_limits<std::int64_t>::max());
}

// Uses a local manager with a null SDK in place of the fixture's own. Registration and scheduling
// each report their own error, and the second names the reminder by its title.
TEST_F(NotificationTest, WithoutAnSdkNothingHappensButAnErrorLine) {
    Restart();
    NotificationManager manager(world->engine, nullptr);
    Host& host = world->engine.CreateGameObject("Host").AddComponent<Host>();
    host.StartRoutine(manager.CheckRegisterNotificationChannel());
    manager.ScheduleNotification("general", "t", "b", 1, true);
    world->RunMillis(100);
    EXPECT_TRUE(LogHas(LogLevel::Error, "no notifications SDK was given; no channel is registered"));
    EXPECT_TRUE(LogHas(LogLevel::Error, "no notifications SDK was given; 't' is not scheduled"));
}

}  // namespace
