#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/testing/case_printer.h"
#include "sdk/common/json_document.h"
#include "sdk/scripts/scripted_sdks.h"
#include "sdk/tests/sdk_test_support.h"

namespace sdk::testing {
namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using ScriptsTest = SdkTest;

TEST_F(ScriptsTest, TheExampleScriptDrivesEveryStandIn) {
    const SdkScripts scripts = SdkScripts::LoadFile(SdkAsset("sdk_script.json"));
    // The message is evaluated only when the check fails, and then there is a line to print, so
    // front() is not called on an empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    ScriptedSdks sdks(engine, scripts);
    EXPECT_FALSE(sdks.analytics.serverValues().empty()) << "the example names the example server-values file";

    bool dependenciesChecked = false;
    sdks.analytics.CheckAndFixDependencies([&](const TaskResult<DependencyStatus>&) { dependenciesChecked = true; });
    const auto permission = sdks.notifications.RequestPermission();
    bool reviewRequested = false;
    sdks.store.RequestReviewFlow([&](const ReviewFlowResult&) { reviewRequested = true; });
    // Five seconds of engine time must cover the example's latencies for these three calls. A
    // longer one in the asset file would fail the checks below.
    RunMillis(5000);
    EXPECT_TRUE(dependenciesChecked);
    EXPECT_NE(permission->status(), PermissionStatus::RequestPending);
    EXPECT_TRUE(reviewRequested);
}

TEST_F(ScriptsTest, AFileThatIsNotJsonGivesTheDefaultScriptsWithAnErrorLine) {
    // The text breaks off after a valid latency of 5. Comparing with the default below shows that
    // nothing read before the break is kept.
    const TemporaryFile file("sdk_script.json", R"({"analytics": {"fetchAndActivate": {"latencyMs": 5}},)");
    const SdkScripts scripts = SdkScripts::LoadFile(file.path());
    EXPECT_EQ(scripts.analytics.fetchAndActivate.first().latencyMicros,
              AnalyticsScript{}.fetchAndActivate.first().latencyMicros);
    EXPECT_TRUE(LogHas(LogLevel::Error, "sdk_script.json"));
    EXPECT_TRUE(LogHas(LogLevel::Error, "using the default scripts"));
}

TEST_F(ScriptsTest, AServerValuesFileIsFoundBesideTheScript) {
    const TemporaryFile values("values.json", R"({"ads_interval": 12})");
    const auto scriptPath = values.folder() / "script.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile reads it. The values file is named relative to the script's folder, not to the
    // working directory.
    std::ofstream(scriptPath) << R"({"analytics": {"serverValuesFile": "values.json"}, "store": {"updateInfo": {"priority": 2}}})";
    const SdkScripts scripts = SdkScripts::LoadFile(scriptPath);
    EXPECT_EQ(scripts.analytics.serverValuesFile, values.path());
    EXPECT_EQ(scripts.store.updateInfo.first().priority, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ScriptsTest, AServerValuesFileMustStayInsideTheScriptsFolder) {
    const TemporaryFile values("values.json", R"({"ads_interval": 12})");
    // The name alone decides: "sub/values.json" is kept although no such file was made.
    // "sub/../../x.json" goes into a folder first and still ends outside, so looking at the first
    // part of the path would not be enough.
    const struct {
        const char* name;
        bool kept;
    } cases[] = {{"values.json", true}, {"sub/values.json", true},  {"/etc/passwd", false},  {"../values.json", false},
                 {"sub/../../x.json", false}, {"..", false}, {"", false}, {"a\\..\\b.json", false}};
    for (const auto& c : cases) {
        // The log is shared by all the cases; without clearing, the error of one refused name
        // would count for the next.
        log.Clear();
        const nlohmann::json script = {{"analytics", {{"serverValuesFile", c.name}}}};
        const SdkScripts scripts = SdkScripts::FromJson(script, values.folder());
        EXPECT_EQ(scripts.analytics.serverValuesFile.has_value(), c.kept) << c.name;
        if (c.kept) {
            EXPECT_EQ(*scripts.analytics.serverValuesFile, values.folder() / c.name);
        }
        // Checked both ways: a refused name must log this error and a kept one must not.
        EXPECT_EQ(LogHas(LogLevel::Error, "serverValuesFile: must name a file inside the script's folder"), !c.kept) << c.name;
    }
}

TEST_F(ScriptsTest, AValuesFileThatIsNotJsonIsReportedWithoutItsBytes) {
    // The string is never closed, so parsing fails right at the marker text. The log has to name
    // the file without quoting what is in it.
    const TemporaryFile values("values.json", "{\"ads_interval\": \"secret-token\n");
    ScriptedSdks sdks(engine, SdkScripts::FromJson({{"analytics", {{"serverValuesFile", "values.json"}}}}, values.folder()));
    EXPECT_TRUE(LogHas(LogLevel::Error, "values.json"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
}

// Script and values files are named on the command line or by a script: whatever is at the path,
// the run goes on with the defaults and one line, never hanging, recursing or reading for ever.
TEST_F(ScriptsTest, WhatIsNotAScriptFileGivesTheDefaultsWithALine) {
    // 200000 nested lists would exhaust the stack of a parser that recurses without a limit.
    const TemporaryFile deep("deep.json", R"({"analytics": )" + std::string(200000, '[') + std::string(200000, ']') + "}");
    const auto folder = deep.folder();
    // Opening a pipe for reading blocks until a writer appears, so the kind of file has to be
    // known before it is opened that way.
    ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.json");
    // 16 << 20 is 16777216, the limit in the expected message, and the extra byte makes this the
    // smallest size that is refused.
    std::ofstream(folder / "huge.json") << std::string((std::size_t{16} << 20) + 1, ' ');
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {deep.path(), "nested deeper than 64 levels"},
        {folder / "pipe.json", "not a regular file"},
        {folder / "folder.json", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder / "huge.json", "larger than 16777216 bytes"},
        {folder / "absent.json", "No such file"},
    };
    for (const auto& [path, problem] : cases) {
        log.Clear();
        const SdkScripts scripts = SdkScripts::LoadFile(path);
        EXPECT_EQ(scripts.analytics.fetchAndActivate.first().latencyMicros,
                  AnalyticsScript{}.fetchAndActivate.first().latencyMicros);
        EXPECT_TRUE(LogHas(LogLevel::Error, problem)) << path;
        EXPECT_TRUE(LogHas(LogLevel::Error, "using the default scripts")) << path;
        // The same paths as a server-values file leave the server's values as they were.
        log.Clear();
        ScriptedSdks sdks(engine, SdkScripts{});
        // With one value set beforehand, a failed load that cleared the values or added to them
        // would change the size.
        sdks.analytics.SetServerValues({{"kept", "1"}});
        EXPECT_FALSE(sdks.analytics.LoadServerValuesFile(path)) << path;
        EXPECT_EQ(sdks.analytics.serverValues().size(), 1u) << path;
        EXPECT_TRUE(LogHas(LogLevel::Error, problem)) << path;
    }
}

TEST_F(ScriptsTest, AnUnknownPartIsReported) {
    // The result is dropped because the test is about the log line, which names the unknown part.
    SdkScripts::FromJson(nlohmann::json::parse(R"({"adverts": {}})"));
    EXPECT_TRUE(LogHas(LogLevel::Error, "SDK scripts: adverts: unknown field"));
}

struct DocumentCase {
    const char* name;
    const char* text;
    const char* problem;  // empty: the text reads
};

// Parsing takes just the text and reports through the returned document, so no engine or log
// fixture is needed.
class StrictJson : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(StrictJson, RefusesWhatIsNotJsonAndRepeatedKeysAtAnyDepth) {
    const JsonDocument document = ParseJsonText(GetParam().text);
    const std::string problem = GetParam().problem;
    EXPECT_EQ(document.ok(), problem.empty()) << document.error;
    if (!problem.empty()) {
        EXPECT_NE(document.error.find(problem), std::string::npos) << document.error;
        // A refused text leaves a null value, so a caller cannot go on with a half-read document.
        EXPECT_TRUE(document.value.is_null());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrictJson,
    ::testing::Values(DocumentCase{"Plain", R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", ""},
                      DocumentCase{"RepeatedAtTop", R"({"a": 1, "a": 2})", "'a' appears twice"},
                      DocumentCase{"RepeatedInside", R"({"a": {"b": 1, "b": 2}})", "'b' appears twice"},
                      DocumentCase{"RepeatedInAList", R"([{"k": 1}, {"k": 2, "k": 3}])", "'k' appears twice"},
                      DocumentCase{"TrailingComma", "{\"a\": 1,\n}", "line 2, column 1"},
                      DocumentCase{"Empty", "", "parse error"}),
    CaseName{});

}  // namespace
}  // namespace sdk::testing
