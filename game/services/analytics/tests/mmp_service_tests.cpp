/*
 * Brings up the attribution service with a key from the environment or from the settings asset,
 * then looks at what reached the scripted SDK and what was logged. With a usable key the SDK is
 * initialised and started, and events and advert revenue are passed on. With an unusable key, or
 * no SDK, the service still publishes itself, drops what it is given and leaves an error line. The
 * key itself must not turn up in recorded calls, the timeline or the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/kernel/timeline_event.h"
#include "engine/testing/case_printer.h"
#include "game/core/tests/core_test_support.h"
#include "game/services/analytics/mmp_service.h"
#include "game/services/analytics/service_templates.h"
#include "game/services/analytics/tests/services_test_support.h"

namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using MainGame::Services::ServiceTemplateNames;
using MainGame::Services::Manager::MMPService;
using services_test::ServicesTest;

constexpr const char* kSecretKey = "SecretKey0123456789abc";  // 22 letters and digits

// Its own assets folder, so that neither a developer's local file nor the environment leaks in.
class MMPServiceTest : public ServicesTest {
protected:
    // Writes the asset and sets the environment before the world is rebuilt, because the new
    // service takes its key from them as it comes up. With no environment key the one in the asset
    // counts; its default here is a usable key. Can be called again within a test and then starts
    // over with a new world.
    void StartWithKey(std::optional<std::string> environmentKey, const std::string& assetKey = "PLACEHOLDERKEY00000000") {
        root_.Write("assets/SDKConfigSetting.json", R"({"AppsflyerKey": ")" + assetKey + R"(", "IOSAppId": "id123"})");
        environment_.reset();
        environment_.emplace("SNORF_APPSFLYER_KEY", std::move(environmentKey));
        Restart(engine::EngineConfig{.assetsRoot = root_.path() / "assets"});
        world->Create(ServiceTemplateNames::MMP);
        world->RunMillis(500);
    }
    sdk::ScriptedAttributionSdk& attribution() { return world->sdks.attribution; }

    core_test::TemporaryDirectory root_{"mmp"};
    // Kept as a member so that the setting lasts for the test body and does not end with
    // StartWithKey.
    std::optional<core_test::ScopedEnvironmentVariable> environment_;
};

TEST_F(MMPServiceTest, StartsTheSdkWithTheKeyAndTheAppId) {
    StartWithKey(std::string(kSecretKey));
    ASSERT_TRUE(MMPService::instance);
    EXPECT_TRUE(attribution().IsInitialised());
    EXPECT_TRUE(attribution().started());
    EXPECT_EQ(attribution().appId(), "id123");
    const auto initialise = attribution().recorder().Named("Initialise");
    ASSERT_EQ(initialise.size(), 1u);
    // The recorded call holds the length of the key in place of its text, so the length is what
    // can be compared: 9 letters, 10 digits and 3 letters make 22.
    EXPECT_EQ(initialise[0].arguments["developerKeyLength"], 22);
}

// Starts twice. The SDK calls and the timeline are searched after a normal start and one event,
// the log after a second start with a malformed key. That last search leaves out the added "!", so
// it finds the key with or without it.
TEST_F(MMPServiceTest, TheKeyIsNeverLogged) {
    StartWithKey(std::string(kSecretKey));
    MMPService::instance->LogEvent("af_event", {"k", "v"});
    for (const sdk::RecordedCall& call : attribution().calls())
        EXPECT_EQ(call.arguments.dump().find(kSecretKey), std::string::npos) << call.name;
    for (const engine::TimelineEvent& event : world->timeline)
        EXPECT_EQ(event.fields.dump().find(kSecretKey), std::string::npos) << event.kind;
    StartWithKey(std::string(kSecretKey) + "!");  // malformed: reported by length only
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("SecretKey0123456789abc"), std::string::npos) << line.text;
    EXPECT_TRUE(LogHas(LogLevel::Error, "MMPService: the attribution key (0 characters"));
}

// An environment key that is not set leaves the choice to the asset key; one that is set is used
// even when it is malformed.
struct UnusableKeyCase {
    const char* name;
    std::optional<std::string> environmentKey;
    std::string assetKey;
};

class MMPServiceUnusableKey : public MMPServiceTest, public ::testing::WithParamInterface<UnusableKeyCase> {};

// Callers may use the instance without asking whether attribution works: both kinds of report must
// be accepted and come to nothing, with an error line as the only trace.
TEST_P(MMPServiceUnusableKey, LeavesAttributionUninitialisedAndDropsEvents) {
    StartWithKey(GetParam().environmentKey, GetParam().assetKey);
    ASSERT_TRUE(MMPService::instance);
    EXPECT_FALSE(attribution().IsInitialised());
    EXPECT_TRUE(attribution().recorder().Named("Initialise").empty());
    MMPService::instance->LogEvent("af_inters_displayed", {});
    MMPService::instance->LogAdRevenue("network", MMPService::AdsMediation::ApplovinMax, 0.5, "USD",
                                       MMPService::AdsFormat::Banner, "unit", {});
    EXPECT_TRUE(attribution().sentEvents().empty());
    EXPECT_TRUE(attribution().sentRevenue().empty());
    EXPECT_TRUE(LogHas(LogLevel::Error, "attribution is not initialised"));
}

// In the last row the asset holds a usable key, yet attribution stays off: a malformed environment
// key, here with "-" and "_" in it, is refused and not replaced by the one in the asset.
INSTANTIATE_TEST_SUITE_P(Keys, MMPServiceUnusableKey,
                         ::testing::Values(UnusableKeyCase{"EmptyInTheAsset", std::nullopt, ""},
                                           UnusableKeyCase{"TooShortInTheAsset", std::nullopt, "abc123"},
                                           UnusableKeyCase{"NotLettersInTheEnvironment", "Secret-Key_0123456789ab",
                                                           "PLACEHOLDERKEY00000000"}),
                         services_test::CaseName());

// The seven items make three pairs and a trailing one. 3 and true become "3" and "True", the null
// value takes its key with it, and "orphan" is ignored.
TEST_F(MMPServiceTest, EventValuesTravelAsText) {
    StartWithKey(std::nullopt);
    MMPService::instance->LogEvent("completed_level_3", {"level", 3, "skipped", nullptr, "won", true, "orphan"});
    ASSERT_EQ(attribution().sentEvents().size(), 1u);
    EXPECT_EQ(attribution().sentEvents()[0].values, (sdk::TextMap{{"level", "3"}, {"won", "True"}}));
    const auto events = world->TimelineOf("attribution");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].fields["name"], "completed_level_3");
}

struct RevenueCase {
    const char* name;
    MMPService::AdsMediation mediation;
    sdk::MediationNetwork expected;
    // Checked beside the enum value, so that a change in the SDK's numbering fails the test even
    // when the names still match.
    int expectedId;
};

class MMPServiceRevenue : public MMPServiceTest, public ::testing::WithParamInterface<RevenueCase> {};

// The additional parameters must equal the caller's map exactly, so the advert format and the unit
// name, though passed in, are not added to it.
TEST_P(MMPServiceRevenue, TranslatesTheMediationIntoTheSdksNumbering) {
    StartWithKey(std::nullopt);
    MMPService::instance->LogAdRevenue("Admob", GetParam().mediation, 0.0015, "USD", MMPService::AdsFormat::Rewarded,
                                       "unit-7", {{"extra", "1"}});
    ASSERT_EQ(attribution().sentRevenue().size(), 1u);
    const sdk::SentAdRevenue& sent = attribution().sentRevenue()[0];
    EXPECT_EQ(sent.record.monetizationNetwork, "Admob");
    EXPECT_EQ(sent.record.mediationNetwork, GetParam().expected);
    EXPECT_EQ(static_cast<int>(sent.record.mediationNetwork), GetParam().expectedId);
    EXPECT_EQ(sent.record.currency, "USD");
    EXPECT_DOUBLE_EQ(sent.record.revenue, 0.0015);
    EXPECT_EQ(sent.additionalParameters, (sdk::TextMap{{"extra", "1"}}));
}

// The service's own mediation values are mapped one by one, not cast. The last row passes the
// number 9, which belongs to none of the three, and expects the fallback to GoogleAdMob with
// number 1, the same as the Admob row.
INSTANTIATE_TEST_SUITE_P(
    Mediations, MMPServiceRevenue,
    ::testing::Values(RevenueCase{"Admob", MMPService::AdsMediation::Admob, sdk::MediationNetwork::GoogleAdMob, 1},
                      RevenueCase{"IronSource", MMPService::AdsMediation::IronSource, sdk::MediationNetwork::IronSource, 2},
                      RevenueCase{"ApplovinMax", MMPService::AdsMediation::ApplovinMax,
                                  sdk::MediationNetwork::ApplovinMax, 3},
                      RevenueCase{"OutOfRange", static_cast<MMPService::AdsMediation>(9),
                                  sdk::MediationNetwork::GoogleAdMob, 1}),
    services_test::CaseName());

// The component is built with a null SDK through a template of its own. Both calls must return
// without touching the SDK.
TEST_F(MMPServiceTest, WithoutAnSdkEventsAreDroppedQuietly) {
    world->engine.RegisterTemplate("BareMMP", [](engine::GameObject& root) { root.AddComponent<MMPService>(nullptr); });
    world->Create("BareMMP");
    ASSERT_TRUE(MMPService::instance);
    MMPService::instance->LogEvent("af_event", {"a", 1});
    MMPService::instance->LogAdRevenue("n", MMPService::AdsMediation::Admob, 1.0, "USD", MMPService::AdsFormat::Banner,
                                       "u", {});
    EXPECT_TRUE(LogHas(LogLevel::Error, "no attribution SDK was given"));
}

}  // namespace
