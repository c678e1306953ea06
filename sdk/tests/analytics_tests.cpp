/*
 * Drives a scripted analytics SDK through its calls and checks the answers, the recorded calls,
 * the log and the timeline. A test builds an AnalyticsScript of latencies, statuses and faults,
 * hands it to the SDK, makes a call, and lets time pass with RunMillis until the callback has
 * stored its answer in a local. Remote values follow a fixed path: defaults count once their
 * installation completes, while server values wait until a fetch activates them. The last tests
 * cover the two JSON inputs, server values and scripts, where bad input must be logged and leave
 * the earlier state or the defaults in place.
 */
#include <functional>
#include <optional>
#include <string>

#include "engine/testing/case_printer.h"
#include "sdk/analytics/scripted_analytics_sdk.h"
#include "sdk/tests/sdk_test_support.h"

namespace sdk::testing {
namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;

// Shared helpers for the plain tests and, through the derived fixtures, for the parameterised
// ones. Both waiting helpers give their callback references to locals, so the scripted latency
// must be shorter than the time they run.
class AnalyticsTest : public SdkTest {
protected:
    // Gives the three asynchronous operations the same latency and no fault. The unit is
    // microseconds while RunMillis counts milliseconds, so 300'000 here is matched by 300 there.
    AnalyticsScript ScriptWithLatencies(std::int64_t micros) {
        AnalyticsScript script;
        script.dependencyCheck = ScriptedSequence(DependencyCheckStep{micros, DependencyStatus::Available, std::nullopt});
        script.setDefaults = ScriptedSequence(AnalyticsStep{micros, std::nullopt});
        script.fetchAndActivate = ScriptedSequence(AnalyticsStep{micros, std::nullopt});
        return script;
    }
    // Installs defaults and waits until they count, so that a later read can see them. The
    // setDefaults latency has to fit in the 100 ms run.
    void InstallDefaults(ScriptedAnalyticsSdk& sdk, const ConfigDefaults& defaults) {
        bool done = false;
        sdk.SetDefaults(defaults, [&](const TaskResult<>&) { done = true; });
        RunMillis(100);
        // ASSERT_TRUE leaves only this helper, not the test that called it, so a test carries on
        // after a failure here.
        ASSERT_TRUE(done);
    }
    // Runs one fetch to its answer and uses up one step of the fetchAndActivate sequence. The
    // latency has to fit in the 1000 ms run.
    TaskResult<bool> Fetch(ScriptedAnalyticsSdk& sdk) {
        std::optional<TaskResult<bool>> result;
        sdk.FetchAndActivate([&](const TaskResult<bool>& r) { result = r; });
        RunMillis(1000);
        // EXPECT is used because the ASSERT macros cannot return from a function that gives back a
        // value. The fallback below then turns a missing answer into a fault, so the optional is
        // not read while empty.
        EXPECT_TRUE(result);
        return result.value_or(TaskResult<bool>::Faulted("no answer"));
    }
};

// ---------------------------------------------------------------- asynchronous answers

struct AsyncOperation {
    const char* name;
    // Starts the operation; the callback it passes sets `answered`.
    std::function<void(ScriptedAnalyticsSdk&, bool& answered)> start;
};

// WithParamInterface adds the parameter to the existing fixture, which keeps the AnalyticsTest
// helpers usable in TEST_P bodies.
class AnalyticsAnswers : public AnalyticsTest, public ::testing::WithParamInterface<AsyncOperation> {};

// Checks at three moments around a latency of 300 ms: inside the call at 0 ms, at 290 ms, and at
// 290 + 20 = 310 ms. Only the last may find an answer.
TEST_P(AnalyticsAnswers, ArriveOnlyAfterTheScriptedLatency) {
    ScriptedAnalyticsSdk sdk(engine, ScriptWithLatencies(300'000));
    bool answered = false;
    GetParam().start(sdk, answered);
    EXPECT_FALSE(answered) << "answered inside the call";
    RunMillis(290);
    EXPECT_FALSE(answered) << "answered before its latency";
    RunMillis(20);
    EXPECT_TRUE(answered);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, AnalyticsAnswers,
    ::testing::Values(
        AsyncOperation{"CheckAndFixDependencies",
                       [](ScriptedAnalyticsSdk& sdk, bool& answered) {
                           // The parameter `answered` refers to the test's own local, so the inner
                           // callback can still set it long after this outer lambda has returned.
                           // The same holds for the two operations below.
                           sdk.CheckAndFixDependencies([&](const TaskResult<DependencyStatus>&) { answered = true; });
                       }},
        AsyncOperation{"SetDefaults",
                       [](ScriptedAnalyticsSdk& sdk, bool& answered) {
                           sdk.SetDefaults({{"a", true}}, [&](const TaskResult<>&) { answered = true; });
                       }},
        AsyncOperation{"FetchAndActivate",
                       [](ScriptedAnalyticsSdk& sdk, bool& answered) {
                           sdk.FetchAndActivate([&](const TaskResult<bool>&) { answered = true; });
                       }}),
    CaseName{});

// One scripted dependency check and which half of the result it should fill.
struct DependencyCase {
    const char* name;
    DependencyCheckStep step;
    // Must agree with step.fault: when this is true the test dereferences the optional fault.
    bool faulted;
};

class DependencyCheck : public AnalyticsTest, public ::testing::WithParamInterface<DependencyCase> {};

// Plays one scripted step and compares the answer with that same step, so a new status needs only
// a new case.
TEST_P(DependencyCheck, AnswersWithTheScriptedStatusOrFault) {
    AnalyticsScript script;
    script.dependencyCheck = ScriptedSequence(GetParam().step);
    ScriptedAnalyticsSdk sdk(engine, std::move(script));
    std::optional<TaskResult<DependencyStatus>> result;
    sdk.CheckAndFixDependencies([&](const TaskResult<DependencyStatus>& r) { result = r; });
    // Longer than the largest latency in the cases, 50 ms, so the answer must be in by the ASSERT
    // below.
    RunMillis(200);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->faulted(), GetParam().faulted);
    // A result is read either as a fault or as a value, never both, because the faulted case has
    // no status worth comparing.
    if (GetParam().faulted) {
        EXPECT_EQ(result->fault(), *GetParam().step.fault);
    } else {
        EXPECT_EQ(result->value(), GetParam().step.status);
    }
}

// "Throws" carries the status Available as well as a fault, which shows that the fault wins over
// the status. "UpdateRequired" has latency 0, so a step without any delay is covered too.
INSTANTIATE_TEST_SUITE_P(
    Statuses, DependencyCheck,
    ::testing::Values(DependencyCase{"Available", {50'000, DependencyStatus::Available, std::nullopt}, false},
                      DependencyCase{"Missing", {50'000, DependencyStatus::UnavailableMissing, std::nullopt}, false},
                      DependencyCase{"UpdateRequired", {0, DependencyStatus::UnavailableUpdateRequired, std::nullopt}, false},
                      DependencyCase{"Throws", {50'000, DependencyStatus::Available, "the platform services crashed"}, true}),
    CaseName{});

// Two steps serve three fetches. The first fetch faults, the second takes step two and activates
// "45", and the third repeats step two but finds the values unchanged, so it succeeds with false.
TEST_F(AnalyticsTest, ASequenceOfStepsIsUsedOnePerCallAndItsLastStepRepeats) {
    AnalyticsScript script;
    script.fetchAndActivate = ScriptedSequence<AnalyticsStep>({{10'000, "offline"}, {10'000, std::nullopt}});
    ScriptedAnalyticsSdk sdk(engine, std::move(script));
    sdk.SetServerValues({{"ads_interval", "45"}});
    EXPECT_TRUE(Fetch(sdk).faulted());
    // Has to be checked before the second fetch, which fills the active values.
    EXPECT_TRUE(sdk.activeValues().empty()) << "a faulted fetch activated values";
    const TaskResult<bool> second = Fetch(sdk);
    EXPECT_FALSE(second.faulted());
    EXPECT_TRUE(second.value()) << "new values were activated";
    const TaskResult<bool> third = Fetch(sdk);
    EXPECT_FALSE(third.faulted());
    EXPECT_FALSE(third.value()) << "nothing new, yet the fetch reports an activation";
}

// ---------------------------------------------------------------- events

TEST_F(AnalyticsTest, EventsAreRecordedInOrderWithTypedParametersAndReachTheTimeline) {
    ScriptedAnalyticsSdk sdk(engine);
    sdk.LogEvent("loading_start");
    // The three sends differ in their parameters: none at all, a filled list and an empty list.
    // The checks below keep the first and the last apart, since parameters is an optional that may
    // be absent or present but empty.
    sdk.LogEvent("ad_impression", {EventParameter::Text("ad_platform", "MAX"), EventParameter::Integer("count", 7),
                                   EventParameter::Double("value", 0.0015)});
    sdk.LogEvent("empty_list", {});

    ASSERT_EQ(sdk.sentEvents().size(), 3u);
    EXPECT_EQ(sdk.sentEvents()[0].name, "loading_start");
    EXPECT_FALSE(sdk.sentEvents()[0].parameters) << "the name-only form became a parameter list";
    const auto& parameters = *sdk.sentEvents()[1].parameters;
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(std::get<std::string>(parameters[0].value), "MAX");
    EXPECT_EQ(std::get<std::int64_t>(parameters[1].value), 7);
    // Exact comparison is fine here, because the same literal went in and no arithmetic is done on
    // it in between.
    EXPECT_EQ(std::get<double>(parameters[2].value), 0.0015);
    ASSERT_TRUE(sdk.sentEvents()[2].parameters);
    EXPECT_TRUE(sdk.sentEvents()[2].parameters->empty());

    const auto events = TimelineOf("analytics");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].fields, (nlohmann::json{{"name", "loading_start"}}));
    // Comparing the dumped text also pins the layout: parameters form an array of objects with one
    // key each, which keeps the order they were given in. A single JSON object would sort its
    // keys.
    EXPECT_EQ(events[1].fields.dump(),
              R"({"name":"ad_impression","parameters":[{"ad_platform":"MAX"},{"count":7},{"value":0.0015}]})");
    EXPECT_EQ(events[2].fields.dump(), R"({"name":"empty_list","parameters":[]})");
    EXPECT_EQ(sdk.recorder().names(), (std::vector<std::string>{"LogEvent", "LogEvent", "LogEvent"}));
}

// Switching collection off loses an event for good: turning it on again does not send "lost"
// later. The call is still recorded, marked with sent = false.
TEST_F(AnalyticsTest, EventsWhileCollectionIsOffAreRecordedButNeverSent) {
    ScriptedAnalyticsSdk sdk(engine);
    sdk.SetCollectionEnabled(false);
    sdk.LogEvent("lost");
    sdk.SetCollectionEnabled(true);
    sdk.LogEvent("kept");

    ASSERT_EQ(sdk.sentEvents().size(), 1u);
    EXPECT_EQ(sdk.sentEvents()[0].name, "kept");
    ASSERT_EQ(TimelineOf("analytics").size(), 1u);
    EXPECT_EQ(TimelineOf("analytics")[0].fields["name"], "kept");
    // The switches are recorded as well, so the four calls are off, "lost", on, "kept", and the
    // events sit at indices 1 and 3.
    const auto& calls = sdk.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].arguments["name"], "lost");
    EXPECT_EQ(calls[1].arguments["sent"], false);
    EXPECT_EQ(calls[3].arguments["sent"], true);
}

// The script's flag has to apply from the first call, without any SetCollectionEnabled.
TEST_F(AnalyticsTest, CollectionStartsAsTheScriptSays) {
    AnalyticsScript script;
    script.collectionEnabled = false;
    ScriptedAnalyticsSdk sdk(engine, std::move(script));
    sdk.LogEvent("before_switch");
    EXPECT_TRUE(sdk.sentEvents().empty());
}

// ---------------------------------------------------------------- remote values

TEST_F(AnalyticsTest, DefaultsTakeEffectOnlyWhenInstallingCompletes) {
    ScriptedAnalyticsSdk sdk(engine, ScriptWithLatencies(50'000));
    // An empty callback is allowed. The read on the next line happens before the 50 ms are over,
    // so it must still report Static; after 60 ms the same key gives 30 from Default.
    sdk.SetDefaults({{"ads_interval", std::int64_t{30}}}, {});
    EXPECT_EQ(sdk.GetLong("ads_interval").source, ValueSource::Static);
    RunMillis(60);
    const auto read = sdk.GetLong("ads_interval");
    EXPECT_EQ(read.value, 30);
    EXPECT_EQ(read.source, ValueSource::Default);
}

TEST_F(AnalyticsTest, FaultedDefaultsInstallNothing) {
    AnalyticsScript script;
    // A fault still takes its latency of 10 ms before it is answered, hence the 50 ms run below.
    script.setDefaults = ScriptedSequence(AnalyticsStep{10'000, "disk full"});
    ScriptedAnalyticsSdk sdk(engine, std::move(script));
    std::optional<TaskResult<>> result;
    sdk.SetDefaults({{"banner_enabled", true}}, [&](const TaskResult<>& r) { result = r; });
    RunMillis(50);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->faulted());
    // The source is checked, not the value, because it tells directly whether the default was
    // installed.
    EXPECT_EQ(sdk.GetBool("banner_enabled").source, ValueSource::Static);
}

// ConfigDefaults is a list that can hold a key twice. With "level" given as 1 and then 2, the read
// gives 1 and the log names the repeated key.
TEST_F(AnalyticsTest, ARepeatedDefaultKeepsTheFirstValueWithAWarning) {
    ScriptedAnalyticsSdk sdk(engine);
    InstallDefaults(sdk, {{"level", std::int64_t{1}}, {"level", std::int64_t{2}}});
    EXPECT_EQ(sdk.GetLong("level").value, 1);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "'level' is given twice"));
}

TEST_F(AnalyticsTest, DefaultsAreRecordedInTheOrderGivenWithTheirTypes) {
    ScriptedAnalyticsSdk sdk(engine);
    // The keys are deliberately out of alphabetical order, so a record that sorted them would
    // fail. The call is recorded at once, so no time has to pass before the check.
    sdk.SetDefaults({{"z_flag", true}, {"a_count", std::int64_t{30}}, {"m_ratio", 0.5}, {"b_list", "[]"}}, {});
    ASSERT_EQ(sdk.calls().size(), 1u);
    EXPECT_EQ(sdk.calls()[0].arguments.dump(),
              R"({"defaults":[{"z_flag":true},{"a_count":30},{"m_ratio":0.5},{"b_list":"[]"}]})");
}

// One key read before and after a fetch. The type held by defaultValue also selects the getter
// that the test uses.
struct ReadCase {
    const char* name;
    ConfigDefault defaultValue;           // installed under "key"
    // With nullopt the server gets no values, so the fetch has nothing to activate and the default
    // must survive.
    std::optional<nlohmann::json> remote;  // the server's value, if any
    nlohmann::json beforeFetch;            // read value before the fetch
    nlohmann::json afterFetch;             // and after it
    // Describes where the value came from, not whether it could be read: an unreadable server
    // value still counts as Remote.
    ValueSource sourceAfter;
};

class TypedReads : public AnalyticsTest, public ::testing::WithParamInterface<ReadCase> {
protected:
    // Picks the getter that matches the default's type and returns the value as JSON, so that one
    // comparison serves all four types. The source comes back through the reference. Each use
    // makes one SDK read, which the test later finds as the last recorded call.
    nlohmann::json ReadAsDefaultType(ScriptedAnalyticsSdk& sdk, ValueSource& source) {
        const ReadCase& c = GetParam();
        if (std::holds_alternative<bool>(c.defaultValue)) {
            const auto read = sdk.GetBool("key");
            source = read.source;
            return read.value;
        }
        if (std::holds_alternative<std::int64_t>(c.defaultValue)) {
            const auto read = sdk.GetLong("key");
            source = read.source;
            return read.value;
        }
        if (std::holds_alternative<double>(c.defaultValue)) {
            const auto read = sdk.GetDouble("key");
            source = read.source;
            return read.value;
        }
        // Reached when the default is not a bool, an integer or a double, which leaves text.
        const auto read = sdk.GetString("key");
        source = read.source;
        return read.value;
    }
};

// Reads the same key on both sides of a fetch. The server values are set before the first read,
// which must nevertheless give the default, since only the fetch activates them.
TEST_P(TypedReads, GiveTheDefaultUntilAFetchActivatesTheServerValue) {
    const ReadCase& c = GetParam();
    ScriptedAnalyticsSdk sdk(engine);
    InstallDefaults(sdk, {{"key", c.defaultValue}});
    // Goes through ServerValuesFromJson so that the case's JSON is turned into stored text first:
    // the number 45 becomes "45", and a list becomes its compact JSON text.
    if (c.remote) sdk.SetServerValues(ServerValuesFromJson({{"key", *c.remote}}).values);

    ValueSource source = ValueSource::Static;
    EXPECT_EQ(ReadAsDefaultType(sdk, source), c.beforeFetch);
    EXPECT_EQ(source, ValueSource::Default);
    Fetch(sdk);
    EXPECT_EQ(ReadAsDefaultType(sdk, source), c.afterFetch);
    EXPECT_EQ(source, c.sourceAfter);

    // Taken after the second read, so back() is that read. Another SDK call in between would move
    // it.
    const RecordedCall& lastRead = sdk.calls().back();
    EXPECT_EQ(lastRead.arguments["key"], "key");
    EXPECT_EQ(lastRead.arguments["value"], c.afterFetch);
    EXPECT_EQ(lastRead.arguments["source"], ValueSourceName(c.sourceAfter));
}

// "LongUnreadable" has default 30 and server text "soon": the read gives 0 with source Remote, so
// it does not fall back to the default. "LongLarge" uses a number that does not fit in 32 bits,
// and "BoolRemoteText" shows that "TRUE" in capitals reads as true.
INSTANTIATE_TEST_SUITE_P(
    Types, TypedReads,
    ::testing::Values(
        ReadCase{"BoolRemote", true, nlohmann::json(false), true, false, ValueSource::Remote},
        ReadCase{"BoolRemoteText", false, nlohmann::json("TRUE"), false, true, ValueSource::Remote},
        ReadCase{"BoolNotOnServer", true, std::nullopt, true, true, ValueSource::Default},
        ReadCase{"LongRemote", std::int64_t{30}, nlohmann::json(45), 30, 45, ValueSource::Remote},
        ReadCase{"LongLarge", std::int64_t{0}, nlohmann::json(9'000'000'000LL), 0, 9'000'000'000LL, ValueSource::Remote},
        ReadCase{"LongUnreadable", std::int64_t{30}, nlohmann::json("soon"), 30, 0, ValueSource::Remote},
        ReadCase{"DoubleRemote", 0.5, nlohmann::json(0.25), 0.5, 0.25, ValueSource::Remote},
        ReadCase{"DoubleFromInteger", 0.5, nlohmann::json(2), 0.5, 2.0, ValueSource::Remote},
        ReadCase{"TextRemoteList", std::string("[]"), nlohmann::json::array({"unit-a", "unit-b"}), "[]",
                 R"(["unit-a","unit-b"])", ValueSource::Remote},
        ReadCase{"TextOfNumber", std::string("x"), nlohmann::json(45), "x", "45", ValueSource::Remote}),
    CaseName{});

// An unknown key gives the zero value of the type asked for: false, 0, 0.0 or empty text. It must
// do so without a log line, unlike a known key whose text cannot be read.
TEST_F(AnalyticsTest, AKeyNobodyKnowsReadsAsStaticZero) {
    ScriptedAnalyticsSdk sdk(engine);
    EXPECT_EQ(sdk.GetBool("nothing").value, false);
    EXPECT_EQ(sdk.GetLong("nothing").value, 0);
    EXPECT_EQ(sdk.GetDouble("nothing").value, 0.0);
    EXPECT_EQ(sdk.GetString("nothing").value, "");
    for (const RecordedCall& call : sdk.calls()) EXPECT_EQ(call.arguments["source"], "static") << call.name;
    EXPECT_TRUE(log.lines().empty()) << "a missing key is not a problem";
}

// The default is text, but the caller asks for a number: "thirty" reads as 0, and the warning
// gives the key, the text and, in brackets, its source.
TEST_F(AnalyticsTest, AValueThatDoesNotReadAsTheTypeWarnsAndNamesTheKey) {
    ScriptedAnalyticsSdk sdk(engine);
    InstallDefaults(sdk, {{"ads_interval", std::string("thirty")}});
    EXPECT_EQ(sdk.GetLong("ads_interval").value, 0);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "'ads_interval' holds 'thirty' (default)"));
}

// A fetch activates the values as they stand at that moment. After the change to "60" the read
// still gives 45, and only the second fetch brings 60.
TEST_F(AnalyticsTest, ServerValuesChangedAfterAFetchWaitForTheNextFetch) {
    ScriptedAnalyticsSdk sdk(engine);
    sdk.SetServerValues({{"ads_interval", "45"}});
    Fetch(sdk);
    sdk.SetServerValues({{"ads_interval", "60"}});
    EXPECT_EQ(sdk.GetLong("ads_interval").value, 45);
    Fetch(sdk);
    EXPECT_EQ(sdk.GetLong("ads_interval").value, 60);
}

// ---------------------------------------------------------------- the server-values file

TEST_F(AnalyticsTest, TheExampleServerValuesFileLoads) {
    ScriptedAnalyticsSdk sdk(engine);
    // ASSERT, because the remaining checks mean nothing without the file's values. The asset has
    // to keep its "ads_interval" key for this test.
    ASSERT_TRUE(sdk.LoadServerValuesFile(SdkAsset("remote_values.json")));
    EXPECT_FALSE(sdk.serverValues().empty());
    EXPECT_TRUE(sdk.serverValues().count("ads_interval"));
    Fetch(sdk);
    EXPECT_EQ(sdk.GetLong("ads_interval").source, ValueSource::Remote);
    EXPECT_TRUE(log.lines().empty());
}

// One server-values file that must be refused, with the words its error line must contain.
struct MalformedCase {
    const char* name;
    const char* text;        // nullptr: no file at all
    const char* problem;     // part of the error line
};

class MalformedServerValues : public AnalyticsTest, public ::testing::WithParamInterface<MalformedCase> {};

// A value is set beforehand so that a failed load which cleared or partly replaced the values
// would be noticed.
TEST_P(MalformedServerValues, GiveAnErrorLineNamingTheFileAndChangeNothing) {
    const MalformedCase& c = GetParam();
    ScriptedAnalyticsSdk sdk(engine);
    sdk.SetServerValues({{"ads_interval", "45"}});
    // Created even for the "Missing" case, since its folder is needed: the path then points to a
    // name in it that was never written.
    const TemporaryFile file("remote_values.json", c.text != nullptr ? c.text : "");
    const auto path = c.text != nullptr ? file.path() : file.folder() / "missing.json";

    EXPECT_FALSE(sdk.LoadServerValuesFile(path));
    EXPECT_EQ(sdk.serverValues(), (ServerValues{{"ads_interval", "45"}}));
    // Exactly one error line is allowed, so a refused file may not be reported twice.
    ASSERT_EQ(log.TextsAt(LogLevel::Error).size(), 1u);
    const std::string line = log.TextsAt(LogLevel::Error)[0];
    EXPECT_NE(line.find(path.filename().string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    EXPECT_NE(line.find("unchanged"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedServerValues,
    ::testing::Values(MalformedCase{"NotJson", "{ \"ads_interval\": 45,\n }", "line 2"},
                      MalformedCase{"Truncated", "{ \"ads_interval\": ", "parse error"},
                      MalformedCase{"NotAnObject", "[1, 2]", "expected one object"},
                      MalformedCase{"RepeatedKey", R"({"ads_interval": 45, "ads_interval": 60})", "'ads_interval' appears twice"},
                      MalformedCase{"NullValue", R"({"banner_enabled": null})", "'banner_enabled' has no value"},
                      MalformedCase{"EmptyKey", R"({"": 1})", "a key is empty"},
                      MalformedCase{"Missing", nullptr, "cannot read"}),
    CaseName{});

// ---------------------------------------------------------------- the script

TEST_F(AnalyticsTest, AScriptReadsEveryFieldAndResolvesTheFileAgainstItsFolder) {
    // Stays in scope until the test ends, so the file exists whenever the script's relative path
    // is followed.
    const TemporaryFile values("values.json", R"({"ads_interval": 90})");
    // The steps come in both accepted forms: one object for a single step and an array for a
    // sequence. Latencies are given in milliseconds and stored in microseconds, so 250 becomes
    // 250'000.
    const auto script = AnalyticsScript::FromJson(nlohmann::json::parse(R"({
        "dependencyCheck": {"latencyMs": 250, "status": "UnavailableMissing"},
        "setDefaults": {"latencyMs": 5},
        "fetchAndActivate": [{"latencyMs": 100, "fault": "offline"}, {"latencyMs": 700}],
        "collectionEnabled": false,
        "serverValues": {"banner_enabled": false},
        "serverValuesFile": "values.json"
    })"), values.folder());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(script.dependencyCheck.first().latencyMicros, 250'000);
    EXPECT_EQ(script.dependencyCheck.first().status, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(script.setDefaults.first().latencyMicros, 5'000);
    ASSERT_EQ(script.fetchAndActivate.steps().size(), 2u);
    EXPECT_EQ(script.fetchAndActivate.steps()[0].fault, "offline");
    EXPECT_EQ(script.fetchAndActivate.steps()[1].latencyMicros, 700'000);
    EXPECT_FALSE(script.fetchAndActivate.steps()[1].fault);
    EXPECT_FALSE(script.collectionEnabled);

    ScriptedAnalyticsSdk sdk(engine, script);
    // The inline "banner_enabled" is gone as well, so the file replaces the inline values as a
    // whole and is not merged with them.
    EXPECT_EQ(sdk.serverValues(), (ServerValues{{"ads_interval", "90"}})) << "the file's values win";
}

// A script with one mistake, and the part of the error line that must point to it.
struct BadScriptCase {
    const char* name;
    const char* json;
    const char* problem;  // part of the error line
};

class BadAnalyticsScript : public AnalyticsTest, public ::testing::WithParamInterface<BadScriptCase> {};

// A mistake does not make FromJson fail: it logs an error and returns a script whose checked
// fields equal those of a default one.
TEST_P(BadAnalyticsScript, LogsTheFieldAndKeepsTheDefault) {
    // Comparing with a default-constructed script spares the test from repeating the default
    // numbers.
    const AnalyticsScript defaults;
    const auto script = AnalyticsScript::FromJson(nlohmann::json::parse(GetParam().json));
    // On failure this prints the first log line; the check for an empty log keeps the index valid.
    EXPECT_TRUE(LogHas(LogLevel::Error, GetParam().problem)) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(script.dependencyCheck.first().latencyMicros, defaults.dependencyCheck.first().latencyMicros);
    EXPECT_EQ(script.dependencyCheck.first().status, defaults.dependencyCheck.first().status);
    EXPECT_EQ(script.collectionEnabled, defaults.collectionEnabled);
    EXPECT_TRUE(script.serverValues.empty());
}

// The path in the message follows the form of the input: a single object gives
// "dependencyCheck.latencyMs", while an array adds the index, as in
// "dependencyCheck[0].latencyMs". Misspelt fields are reported, not skipped.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BadAnalyticsScript,
    ::testing::Values(
        BadScriptCase{"NegativeLatency", R"({"dependencyCheck": {"latencyMs": -5}})", "dependencyCheck.latencyMs: expected milliseconds"},
        BadScriptCase{"TextLatency", R"({"dependencyCheck": [{"latencyMs": "fast"}]})", "dependencyCheck[0].latencyMs"},
        BadScriptCase{"UnknownStatus", R"({"dependencyCheck": {"status": "Fine"}})", "expected Available, UnavailableDisabled"},
        BadScriptCase{"NotABool", R"({"collectionEnabled": "yes"})", "collectionEnabled: expected true or false"},
        BadScriptCase{"Misspelt", R"({"fetchAndActivat": {}})", "fetchAndActivat: unknown field"},
        BadScriptCase{"BadServerValues", R"({"serverValues": {"a": null}})", "serverValues: the key 'a' has no value"},
        BadScriptCase{"NotAnObject", R"([1])", "must be an object"}),
    CaseName{});

}  // namespace
}  // namespace sdk::testing
