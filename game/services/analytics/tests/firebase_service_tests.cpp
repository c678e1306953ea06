/*
 * Drives the analytics service through its start-up on simulated time, with SDK calls that finish
 * after scripted delays or with a scripted fault. The steps run one after another: defaults,
 * dependency check, switching collection on, then the fetch. Tracking opens once the check has
 * passed and availability once the fetch has ended, so a test picks its state by how far it runs
 * the clock. The remote value readers are tried in those same states, and without any service.
 * Scripts and asset folders go in through Restart, which has to come before the service is
 * created.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/testing/case_printer.h"
#include "game/core/tests/core_test_support.h"
#include "game/services/analytics/config_constants.h"
#include "game/services/analytics/firebase_service.h"
#include "game/services/analytics/remote_config_values.h"
#include "game/services/analytics/service_templates.h"
#include "game/services/analytics/tests/services_test_support.h"

namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using MainGame::Constants::ConfigConstants;
using MainGame::Services::ServiceTemplateNames;
using MainGame::Services::FirebaseService::FirebaseService;
using MainGame::Services::FirebaseService::RemoteConfigValues;
using services_test::ServicesTest;
using services_test::World;

// Latencies of the default stand-in script: defaults 20 ms, dependency check 100 ms, fetch 500 ms.
constexpr std::int64_t kWholeStartUpMillis = 1000;

// Changes only the outcome of the check. It still ends after 100,000 microseconds, the default 100
// ms, and carries no fault text: the call itself succeeds and reports the given status, unlike the
// "check" case of FaultAt.
sdk::SdkScripts ScriptWithDependencyStatus(sdk::DependencyStatus status) {
    sdk::SdkScripts scripts;
    scripts.analytics.dependencyCheck = sdk::ScriptedSequence(sdk::DependencyCheckStep{100'000, status, std::nullopt});
    return scripts;
}

class FirebaseServiceTest : public ServicesTest {
protected:
    // Creates the service from its registered template in the current world and finds it through
    // the pointer it publishes. No time is run here, so the caller gets the service before any SDK
    // answer has arrived.
    FirebaseService& Start() {
        world->Create(ServiceTemplateNames::Firebase);
        FirebaseService* service = FirebaseService::InstancePrivate.get();
        EXPECT_NE(service, nullptr);
        return *service;
    }
};

TEST_F(FirebaseServiceTest, PublishesItselfAndComesUpStepByStep) {
    EXPECT_FALSE(FirebaseService::instance) << "nothing before the service exists";
    FirebaseService& service = Start();
    ASSERT_TRUE(FirebaseService::instance);
    // The public handle holds the interface type, so the concrete pointer is converted first; both
    // must lead to the same object.
    EXPECT_EQ(FirebaseService::instance.get(), static_cast<MainGame::Services::Interfaces::IFirebaseService*>(&service));
    EXPECT_FALSE(service.IsTrackingAvailable());
    EXPECT_FALSE(service.IsAvailable());

    // The defaults take 20 ms and the check another 100 ms, so at 200 ms both are done, while the
    // fetch, 500 ms more, cannot end before about 620 ms. That gap is where tracking is on and
    // availability still off.
    world->RunMillis(200);  // defaults and the dependency check are in
    EXPECT_TRUE(service.IsTrackingAvailable());
    EXPECT_FALSE(service.IsAvailable());

    world->RunMillis(kWholeStartUpMillis);
    EXPECT_TRUE(service.IsAvailable());
    // The whole list of calls is compared, so an extra, missing or reordered call fails as well.
    // Collection is switched on only after the check has answered.
    EXPECT_EQ(world->sdks.analytics.recorder().names(),
              (std::vector<std::string>{"SetDefaults", "CheckAndFixDependencies", "SetCollectionEnabled",
                                        "FetchAndActivate"}));
    EXPECT_TRUE(world->sdks.analytics.collectionEnabled());
    EXPECT_TRUE(ErrorLines().empty()) << testing::PrintToString(ErrorLines());
}

TEST_F(FirebaseServiceTest, InstallsTheShippedDefaultsInOrder) {
    FirebaseService& service = Start();
    world->RunMillis(kWholeStartUpMillis);
    const auto calls = world->sdks.analytics.recorder().Named("SetDefaults");
    ASSERT_EQ(calls.size(), 1u);
    const nlohmann::json& listed = calls[0].arguments["defaults"];
    const auto defaults = service.RemoteConfigDefaults();
    ASSERT_EQ(listed.size(), defaults.size());
    // The recorded defaults are a list of one entry per key, read here by position: the fixed keys
    // must fill the first places in the order of FixedKeys. Entries after them are covered only by
    // the size comparison above.
    for (std::size_t i = 0; i < ConfigConstants::FixedKeys.size(); ++i)
        EXPECT_TRUE(listed[i].contains(std::string(ConfigConstants::FixedKeys[i]))) << i;
}

// Availability means that the fetch ended without a fault, not that it brought any values.
TEST_F(FirebaseServiceTest, AFetchThatActivatesNothingStillMakesItAvailable) {
    FirebaseService& service = Start();
    world->RunMillis(kWholeStartUpMillis);
    ASSERT_TRUE(service.IsAvailable());
    // The server holds nothing, so the fetch reported that nothing new was activated.
    EXPECT_TRUE(world->sdks.analytics.activeValues().empty());
}

// One way for the start-up to fail, with the tracking state it must end in and a piece of the
// error line it must leave.
struct FailedStartCase {
    const char* name;
    sdk::SdkScripts scripts;
    bool trackingAfter;
    const char* errorFragment;
};

// Makes one step fail after 20 ms with the text "boom" and leaves the others at their defaults.
// The step must be "setDefaults", "fetch" or "check"; another name gives an unchanged script.
sdk::SdkScripts FaultAt(const char* step) {
    sdk::SdkScripts scripts;
    const sdk::AnalyticsStep faulted{20'000, std::string("boom")};
    if (std::string(step) == "setDefaults") scripts.analytics.setDefaults = sdk::ScriptedSequence(faulted);
    if (std::string(step) == "fetch") scripts.analytics.fetchAndActivate = sdk::ScriptedSequence(faulted);
    // The status reads Available, so the fault text alone has to stop the start-up: a service that
    // looked only at the status would carry on.
    if (std::string(step) == "check")
        scripts.analytics.dependencyCheck =
            sdk::ScriptedSequence(sdk::DependencyCheckStep{20'000, sdk::DependencyStatus::Available, "boom"});
    return scripts;
}

class FirebaseFailedStart : public FirebaseServiceTest, public ::testing::WithParamInterface<FailedStartCase> {};

// Runs 3000 ms, far beyond the 620 ms or so of a good start, so that a service that is merely late
// is not taken for one that has stopped.
TEST_P(FirebaseFailedStart, EndsWhereItStandsAndNeverBecomesAvailable) {
    Restart({}, GetParam().scripts);
    FirebaseService& service = Start();
    world->RunMillis(kWholeStartUpMillis * 3);
    EXPECT_EQ(service.IsTrackingAvailable(), GetParam().trackingAfter);
    EXPECT_FALSE(service.IsAvailable());
    EXPECT_TRUE(LogHas(LogLevel::Error, GetParam().errorFragment)) << testing::PrintToString(ErrorLines());
}

// Tracking survives only the fetch fault, because the fetch is the one step that comes after the
// check. A fault in the defaults ends the start-up before the check is reached, so tracking stays
// off there too. The first row also fixes the log prefix that stands directly before the message.
INSTANTIATE_TEST_SUITE_P(
    Steps, FirebaseFailedStart,
    ::testing::Values(
        FailedStartCase{"DependenciesMissing", ScriptWithDependencyStatus(sdk::DependencyStatus::UnavailableMissing),
                        false, "GameLog:</size></b></color> Could not resolve all Firebase dependencies: UnavailableMissing"},
        FailedStartCase{"DependenciesNeedAnUpdate",
                        ScriptWithDependencyStatus(sdk::DependencyStatus::UnavailableUpdateRequired), false,
                        "Could not resolve all Firebase dependencies: UnavailableUpdateRequired"},
        FailedStartCase{"DefaultsFault", FaultAt("setDefaults"), false, "installing the remote defaults failed (boom)"},
        FailedStartCase{"CheckFault", FaultAt("check"), false, "the dependency check failed (boom)"},
        FailedStartCase{"FetchFault", FaultAt("fetch"), true, "fetching the remote values failed (boom)"}),
    services_test::CaseName());

// Events are not queued: one logged before the check has passed is dropped, not sent later, so
// only the second name arrives.
TEST_F(FirebaseServiceTest, EventsBeforeTheCheckPassesAreLost) {
    FirebaseService& service = Start();
    service.LogEvent("too_early", {});
    world->RunMillis(200);
    service.LogEvent("in_time", {"a", 1});
    EXPECT_EQ(world->AnalyticsNames(), std::vector<std::string>{"in_time"});
}

// The 5000 ms between the two events give a later recovery time to show itself; none may happen,
// and the recorder must hold no LogEvent call at all.
TEST_F(FirebaseServiceTest, EventsAfterAFailedCheckAreLostForTheWholeRun) {
    Restart({}, ScriptWithDependencyStatus(sdk::DependencyStatus::UnavailableDisabled));
    FirebaseService& service = Start();
    world->RunMillis(kWholeStartUpMillis);
    service.LogEvent("after_failure", {});
    world->RunMillis(kWholeStartUpMillis * 5);
    service.LogEvent("much_later", {"a", 1});
    EXPECT_TRUE(world->sdks.analytics.recorder().Named("LogEvent").empty());
}

// The form depends on the list as given, not on what is left of it. An empty list sends the name
// alone, with no "parameters" field; a list whose only value is null still sends the field, as an
// empty array.
TEST_F(FirebaseServiceTest, EventsReachTheTimelineInTheirTwoForms) {
    FirebaseService& service = Start();
    world->RunMillis(kWholeStartUpMillis);
    service.LogEvent("name_only", {});
    service.LogEvent("all_null", {"a", nullptr});
    service.LogEvent("inters_click", {"source", "ShowInter", "ads_network", "Network", "flag", true});

    const auto events = world->TimelineOf("analytics");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].fields, (nlohmann::json{{"name", "name_only"}}));
    EXPECT_EQ(events[1].fields, (nlohmann::json{{"name", "all_null"}, {"parameters", nlohmann::json::array()}}));
    EXPECT_EQ(events[2].fields, nlohmann::json::parse(R"({"name": "inters_click", "parameters":
        [{"source": "ShowInter"}, {"ads_network": "Network"}, {"flag": "True"}]})"));
}

// At 100 ms the store has its defaults and the fetch is still under way, so the interval reads 30
// although the server already holds 45. The same call gives 45 after the activation, which is why
// a reader should not keep the value from an early read.
TEST_F(FirebaseServiceTest, RemoteValuesAreReadAtTheMomentOfUse) {
    world->sdks.analytics.SetServerValues({{"ads_interval", "45"}, {"resume_ads", "false"}});
    Start();
    world->RunMillis(100);  // defaults installed, nothing fetched yet
    EXPECT_EQ(RemoteConfigValues::GetLong(ConfigConstants::KeyAdsInterval), 30);
    EXPECT_TRUE(RemoteConfigValues::GetBool(ConfigConstants::KeyResumeAdsEnabled));
    EXPECT_EQ(RemoteConfigValues::GetStringList(ConfigConstants::KeyListInterstitialId),
              (std::vector<std::string>{"00000000000000b1", "00000000000000b2"}));

    world->RunMillis(kWholeStartUpMillis);
    EXPECT_EQ(RemoteConfigValues::GetLong(ConfigConstants::KeyAdsInterval), 45);
    EXPECT_FALSE(RemoteConfigValues::GetBool(ConfigConstants::KeyResumeAdsEnabled));
    // The server has no value for this key, so its default goes on counting after the activation.
    EXPECT_EQ(RemoteConfigValues::GetString("config_version"), "1");
}

TEST_F(FirebaseServiceTest, ReadsGiveTheShippedDefaultsWhileTheStoreHasNone) {
    // The store installs its defaults a moment after start (or never, when that faults); a reader
    // starting in that gap, like the pacing of a scene entered directly, must not read zero.
    struct Case {
        const char* name;
        sdk::SdkScripts scripts;
        std::int64_t runMillis;
    };
    // The first case reads at 0 ms, before the 20 ms install has ended; the second waits 1000 ms
    // for an install that failed. In both the store knows no key, and the service's own shipped
    // defaults have to answer.
    const Case cases[] = {{"at once after start", {}, 0},
                          {"after the install faulted", FaultAt("setDefaults"), kWholeStartUpMillis}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that neither the service nor the store state of the
        // previous one is left.
        Restart({}, c.scripts);
        Start();
        world->RunMillis(c.runMillis);
        EXPECT_EQ(RemoteConfigValues::GetLong(ConfigConstants::KeyAdsInterval), 30);
        EXPECT_TRUE(RemoteConfigValues::GetBool(ConfigConstants::KeyResumeAdsEnabled));
        EXPECT_EQ(RemoteConfigValues::GetStringList(ConfigConstants::KeyListInterstitialId),
                  (std::vector<std::string>{"00000000000000b1", "00000000000000b2"}));
        // This key has no shipped default either, so the fallback finds nothing and the zero value
        // of the type remains.
        EXPECT_EQ(RemoteConfigValues::GetLong("no_such_key"), 0);
    }
}

// No service is created here. The readers reach the shipped defaults through the service, so the
// interval reads 0 and not 30, and the warning names the key.
TEST_F(FirebaseServiceTest, ReadsWithoutTheServiceGiveZeroValuesWithAWarning) {
    EXPECT_FALSE(RemoteConfigValues::GetBool(ConfigConstants::KeyBannerEnabled));
    EXPECT_EQ(RemoteConfigValues::GetLong(ConfigConstants::KeyAdsInterval), 0);
    EXPECT_TRUE(RemoteConfigValues::GetStringList(ConfigConstants::KeyListRewardedId).empty());
    EXPECT_TRUE(LogHas(LogLevel::Warning, "no analytics service serves; 'banner_enabled' reads as the zero value"));
}

// The text has 13 characters, below the cut at 80, so the error line shows it whole.
TEST_F(FirebaseServiceTest, AnIdListThatIsNotJsonReadsAsEmptyWithAnError) {
    world->sdks.analytics.SetServerValues({{"list_rewarded_id", "unit-a,unit-b"}});
    Start();
    world->RunMillis(kWholeStartUpMillis);
    EXPECT_TRUE(RemoteConfigValues::GetStringList(ConfigConstants::KeyListRewardedId).empty());
    EXPECT_TRUE(LogHas(LogLevel::Error, "'list_rewarded_id' holds 'unit-a,unit-b', which is not a JSON list"));
}

// The lists are nested 100,000 deep, against the limit of 8 that the reader is given, while the
// 200,000 characters stay below its size limit of 1 << 20. The error line quotes the first 80
// characters and an ellipsis.
TEST_F(FirebaseServiceTest, AHostileIdListReadsAsEmptyAndIsShownOnlyInPart) {
    world->sdks.analytics.SetServerValues({{"list_rewarded_id", std::string(100000, '[') + std::string(100000, ']')}});
    Start();
    world->RunMillis(kWholeStartUpMillis);
    EXPECT_TRUE(RemoteConfigValues::GetStringList(ConfigConstants::KeyListRewardedId).empty());
    const auto errors = ErrorLines();
    ASSERT_FALSE(errors.empty());
    // Holds for every error line of the run, so the long value must not come out whole through
    // another message either.
    for (const std::string& error : errors) EXPECT_LT(error.size(), 300u);
}

// The installed text has to be "[]", because GetStringList reports a text that is not a JSON array
// as an error; an asset with no units must read as a valid empty list.
TEST_F(FirebaseServiceTest, AnEmptyIdListIsInstalledAsAnEmptyJsonList) {
    core_test::TemporaryDirectory assets("firebase-empty-list");
    assets.Write("RemoteConfigSetting.json", R"({"InterstitialAdIds": []})");
    Restart(engine::EngineConfig{.assetsRoot = assets.path()});
    Start();
    world->RunMillis(100);
    EXPECT_EQ(RemoteConfigValues::GetString(ConfigConstants::KeyListInterstitialId), "[]");
}

// The second entry costs only itself: the first value 3 is installed, and the start-up still runs
// through to sending events.
TEST_F(FirebaseServiceTest, ARepeatedAssetKeyIsReportedAndAnalyticsStaysOn) {
    core_test::TemporaryDirectory assets("firebase-repeated-key");
    assets.Write("RemoteConfigSetting.json",
                 R"({"GameConfig": [{"key": "boss_speed", "value": "3"}, {"key": "boss_speed", "value": "9"}]})");
    Restart(engine::EngineConfig{.assetsRoot = assets.path()});
    FirebaseService& service = Start();
    world->RunMillis(kWholeStartUpMillis);

    EXPECT_TRUE(LogHas(LogLevel::Error, "the key 'boss_speed' is repeated; the first value '3' is kept"));
    EXPECT_EQ(RemoteConfigValues::GetString("boss_speed"), "3");
    EXPECT_TRUE(service.IsAvailable());
    service.LogEvent("still_on", {});
    EXPECT_EQ(world->AnalyticsNames(), std::vector<std::string>{"still_on"});
}

TEST_F(FirebaseServiceTest, WithoutSdksAnalyticsStaysOffAndNothingBreaks) {
    // The registered template hands over the SDKs of the world, so a template of its own is needed
    // to build the component with two null pointers.
    world->engine.RegisterTemplate("BareFirebase", [](engine::GameObject& root) {
        root.AddComponent<FirebaseService>(nullptr, nullptr);
    });
    world->Create("BareFirebase");
    world->RunMillis(kWholeStartUpMillis);
    MainGame::Services::Interfaces::IFirebaseService* service = FirebaseService::instance.get();
    ASSERT_NE(service, nullptr);
    service->LogEvent("dropped", {"a", 1});
    EXPECT_FALSE(service->IsAvailable());
    // A missing SDK ends in the same error line as a failed dependency check, and the event above
    // is dropped without a call to any SDK.
    EXPECT_TRUE(LogHas(LogLevel::Error, "Could not resolve all Firebase dependencies"));
}

// The install of the defaults is still running when the object goes, and its answer comes at 20 ms
// with no service left. Handling it would start the next step, so the absence of a dependency
// check shows that the late answer was ignored.
TEST_F(FirebaseServiceTest, AResultArrivingAfterTheServiceIsGoneIsIgnored) {
    world->engine.Destroy(world->Create(ServiceTemplateNames::Firebase));
    world->engine.Step(1000);  // gone at the end of this frame, before the defaults are in
    world->RunMillis(kWholeStartUpMillis);
    EXPECT_FALSE(FirebaseService::instance);
    EXPECT_TRUE(world->sdks.analytics.recorder().Named("CheckAndFixDependencies").empty());
}

}  // namespace
