/*
 * Checks a scripted attribution SDK from its key to its recorded traffic. Initialise decides
 * whether a key is accepted, and that decision governs the rest: without an accepted key, Start
 * answers with a fault and events and revenue are dropped. The tests read the outcome from the
 * recorded calls, the sent lists, the log and the timeline, and they also make sure that the key
 * itself turns up in none of the recorded calls, log lines or timeline events.
 */
#include <optional>
#include <string>

#include "engine/kernel/timeline_event.h"
#include "engine/testing/case_printer.h"
#include "sdk/attribution/scripted_attribution_sdk.h"
#include "sdk/tests/sdk_test_support.h"

namespace sdk::testing {
namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using AttributionTest = SdkTest;

// Initialise has to accept this key, because the start and event tests below rely on it.
constexpr const char* kGoodKey = "Zq7Rk2LmWx9Tb4NcVy6Hd3";  // 22 letters and digits, made up

// ---------------------------------------------------------------- the developer key

struct KeyCase {
    const char* name;
    std::string key;
    // Whether Initialise should take the key; the record of the call must say the same.
    bool accepted;
};

class DeveloperKey : public AttributionTest, public ::testing::WithParamInterface<KeyCase> {};

// Makes one call of each kind so that every path gets a chance to write the key somewhere, and
// then searches all the output. Refused keys matter too, since they lead to warnings and dropped
// events.
TEST_P(DeveloperKey, NeverAppearsInARecordALogLineOrTheTimeline) {
    const KeyCase& c = GetParam();
    ScriptedAttributionSdk sdk(engine);
    sdk.Initialise(c.key, "id123");
    sdk.Start();
    sdk.SendEvent("af_inters_displayed", {{"placement", "pause"}});
    sdk.LogAdRevenue({"admob", MediationNetwork::GoogleAdMob, "USD", 0.0015}, {});
    RunMillis(500);

    EXPECT_EQ(sdk.IsInitialised(), c.accepted);
    const RecordedCall& initialise = sdk.calls().at(0);
    // The length is what the record may reveal about the key.
    EXPECT_EQ(initialise.arguments["developerKeyLength"], c.key.size());
    EXPECT_EQ(initialise.arguments["accepted"], c.accepted);

    // The key (and, for the longer keys, any long stretch of it) shows nowhere.
    const std::string needle = c.key.size() > 8 ? c.key.substr(2, c.key.size() - 4) : c.key;
    // An empty text is found in every string, so the searches below would all fail for the empty
    // key. For the 22-character key the needle is the middle 18. Cutting two characters from each
    // end also removes the final newline of "WithANewline", which a JSON dump would write as an
    // escape and so never match.
    if (needle.empty()) return;
    for (const RecordedCall& call : sdk.calls()) EXPECT_EQ(call.arguments.dump().find(needle), std::string::npos) << call.name;
    for (const engine::LogLine& line : log.lines()) EXPECT_EQ(line.text.find(needle), std::string::npos) << line.text;
    // Goes through the whole timeline, not just the attribution entries.
    for (const engine::TimelineEvent& event : timeline) EXPECT_EQ(event.fields.dump().find(needle), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Keys, DeveloperKey,
                         ::testing::Values(KeyCase{"Usable", kGoodKey, true},
                                           KeyCase{"WithABlank", "Zq7Rk2LmWx9 Tb4NcVy6Hd3", false},
                                           KeyCase{"WithANewline", std::string(kGoodKey) + "\n", false},
                                           KeyCase{"Placeholder", "<put-the-key-here>", false},
                                           KeyCase{"Empty", "", false}),
                         CaseName{});

// "abc def" has 7 characters with its blank, and the warning gives that number in place of the
// key.
TEST_F(AttributionTest, ARefusedKeyIsReportedByItsLength) {
    ScriptedAttributionSdk sdk(engine);
    sdk.Initialise("abc def", "");
    EXPECT_TRUE(LogHas(LogLevel::Warning, "developer key (7 characters)"));
}

// ---------------------------------------------------------------- start

struct StartCase {
    const char* name;
    bool initialise;
    // The fault scripted for the start step; nullopt lets the step succeed.
    std::optional<std::string> fault;
    bool started;
};

class AttributionStart : public AttributionTest, public ::testing::WithParamInterface<StartCase> {};

// The latency of 150 ms is checked from both sides, at 140 ms and at 160 ms. It applies to faults
// as well, so a refused start is not answered early.
TEST_P(AttributionStart, AnswersLaterAfterItsLatency) {
    const StartCase& c = GetParam();
    AttributionScript script;
    script.start = ScriptedSequence(AttributionStep{150'000, c.fault});
    ScriptedAttributionSdk sdk(engine, std::move(script));
    if (c.initialise) sdk.Initialise(kGoodKey, "");
    std::optional<TaskResult<>> result;
    sdk.Start([&](const TaskResult<>& r) { result = r; });
    RunMillis(140);
    EXPECT_FALSE(result);
    RunMillis(20);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->faulted(), !c.started);
    EXPECT_EQ(sdk.started(), c.started);
}

// "NotInitialised" scripts no fault, yet the answer must be one: the missing key alone prevents
// the start.
INSTANTIATE_TEST_SUITE_P(Starts, AttributionStart,
                         ::testing::Values(StartCase{"Initialised", true, std::nullopt, true},
                                           StartCase{"ScriptedFault", true, "no network", false},
                                           StartCase{"NotInitialised", false, std::nullopt, false}),
                         CaseName{});

// ---------------------------------------------------------------- events and revenue

TEST_F(AttributionTest, AcceptedEventsAndRevenueAreRecordedInOrderAndReachTheTimeline) {
    ScriptedAttributionSdk sdk(engine);
    sdk.Initialise(kGoodKey, "");
    sdk.SendEvent("completed_level_1", {});
    sdk.LogAdRevenue({"AppLovin", MediationNetwork::ApplovinMax, "USD", 0.02}, {{"ad_unit", "inter-1"}});
    sdk.SendEvent("af_rewarded_ad_displayed", {{"count", "3"}});

    // All calls share one record, so this pins the order between events and revenue, which the two
    // separate sent lists cannot show.
    EXPECT_EQ(sdk.recorder().names(), (std::vector<std::string>{"Initialise", "SendEvent", "LogAdRevenue", "SendEvent"}));
    ASSERT_EQ(sdk.sentEvents().size(), 2u);
    EXPECT_EQ(sdk.sentEvents()[1].values, (TextMap{{"count", "3"}}));
    ASSERT_EQ(sdk.sentRevenue().size(), 1u);
    EXPECT_EQ(sdk.sentRevenue()[0].record.mediationNetwork, MediationNetwork::ApplovinMax);

    const auto events = TimelineOf("attribution");
    ASSERT_EQ(events.size(), 3u);
    // The dump lists its keys alphabetically, and an event without values keeps an empty object
    // there. No time has to pass before entries reach the timeline.
    EXPECT_EQ(events[0].fields.dump(), R"({"name":"completed_level_1","type":"event","values":{}})");
    EXPECT_EQ(events[1].fields["type"], "ad_revenue");
    EXPECT_EQ(events[1].fields["mediationNetwork"], "ApplovinMax");
    EXPECT_EQ(events[1].fields["mediationNetworkId"], 3);
    EXPECT_EQ(events[1].fields["revenue"], 0.02);
    EXPECT_EQ(events[1].fields["currency"], "USD");
    EXPECT_EQ(events[1].fields["additionalParameters"]["ad_unit"], "inter-1");
    EXPECT_EQ(events[2].fields["values"]["count"], "3");
}

// An empty key counts as not initialised. Dropped calls are still recorded with sent = false, but
// they reach neither the sent lists nor the timeline.
TEST_F(AttributionTest, WithoutInitialisingEventsAndRevenueAreDroppedNotSent) {
    ScriptedAttributionSdk sdk(engine);
    sdk.Initialise("", "");
    sdk.SendEvent("completed_level_1", {});
    sdk.LogAdRevenue({"admob", MediationNetwork::GoogleAdMob, "USD", 0.1}, {});

    EXPECT_TRUE(sdk.sentEvents().empty());
    EXPECT_TRUE(sdk.sentRevenue().empty());
    EXPECT_TRUE(TimelineOf("attribution").empty());
    // Index 1 is SendEvent, because the refused Initialise is recorded at index 0.
    EXPECT_EQ(sdk.calls().at(1).arguments["sent"], false);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "event 'completed_level_1' dropped"));
}

// A refused key does not block the SDK: a later Initialise with a usable key still succeeds.
TEST_F(AttributionTest, AGoodKeyAfterABadOneInitialises) {
    ScriptedAttributionSdk sdk(engine);
    sdk.Initialise("bad key", "");
    sdk.Initialise(kGoodKey, "");
    EXPECT_TRUE(sdk.IsInitialised());
}

TEST_F(AttributionTest, TheScriptReadsItsStartSteps) {
    const auto script = AttributionScript::FromJson(nlohmann::json::parse(
        R"({"start": [{"latencyMs": 10, "fault": "offline"}, {"latencyMs": 20}]})"));
    ASSERT_EQ(script.start.steps().size(), 2u);
    EXPECT_EQ(script.start.steps()[0].fault, "offline");
    EXPECT_EQ(script.start.steps()[1].latencyMicros, 20'000);
    // Must come before the second script below, which adds errors to the same log.
    EXPECT_TRUE(log.lines().empty());

    // One script with two mistakes: both must be logged, so reading goes on after the first error.
    AttributionScript::FromJson(nlohmann::json::parse(R"({"start": {"fault": 3}, "begin": {}})"));
    EXPECT_TRUE(LogHas(LogLevel::Error, "start.fault: expected a message or null"));
    EXPECT_TRUE(LogHas(LogLevel::Error, "begin: unknown field"));
}

}  // namespace
}  // namespace sdk::testing
