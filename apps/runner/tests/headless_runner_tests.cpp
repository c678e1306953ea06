/*
 * Runs whole scenes through RunHeadless and checks what comes back: the result, the number of
 * frames and the timeline, which is text with one JSON object on each line. Most tests fill in a
 * RunOptions, take the text through RunCapturing, split it with Lines and pick out events with
 * OfKind. The others look through the afterLoad and afterFrame callbacks or a captured log. The
 * tests share no variables, but the one on broken game data changes the process environment and
 * has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/course_scene.h"
#include "apps/common/demo_scene.h"
#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/headless_runner.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace apps {
namespace {

// The parser throws on a line that is not JSON, a blank one included, so a malformed timeline
// fails the calling test. Empty text gives an empty list, and a newline at the end adds no extra
// entry.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Keeps the timeline's order, so index 0 in a test is the earliest event of that kind. Each line
// must carry "kind", because this const lookup cannot add a missing key.
std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& lines, const std::string& kind) {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines)
        if (line["kind"] == kind) found.push_back(line);
    return found;
}

// The timeline is filled in even when the run fails, so a test can read the events that came
// before the failure. Whatever the string held is replaced.
RunResult RunCapturing(const RunOptions& options, std::string& timeline) {
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    timeline = out.str();
    return result;
}

TEST(HeadlessRunner, TheDemoSceneWritesBusPreferenceAndRoutineEventsInOrder) {
    RunOptions options;
    options.scene = kDemoSceneName;
    options.seconds = 3.5;
    options.stepSeconds = 0.02;
    // The second action waits until 3.1 s so that the third payout, at about 3.02 s, is already in
    // the timeline when the run stops.
    options.scenarioText = R"({"actions": [{"at": 1.5, "action": "message", "object": "Counter", "name": "OnJump", "value": true},
                                           {"at": 3.1, "action": "message", "object": "Nobody", "name": "OnJump"}]})";
    std::string text;
    const RunResult result = RunCapturing(options, text);
    // The second action names no object: the run stops there and says why.
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Nobody"), std::string::npos);

    const auto lines = Lines(text);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_TRUE(line.contains("frame") && line.contains("time") && line.contains("kind")) << line;
    }
    const auto gold = OfKind(lines, "bus");
    ASSERT_EQ(gold.size(), 3u);  // a second after Start (in the first frame), then every second
    EXPECT_EQ(gold[0]["topic"], "Gold");
    // Start runs in the first frame, at 0.02 s on the clock, and the first payout comes one second
    // later: 0.02 + 1 = 1.02.
    EXPECT_NEAR(gold[0]["time"].get<double>(), 1.02, 1e-9);
    const auto prefs = OfKind(lines, "preference");
    ASSERT_EQ(prefs.size(), 3u);
    EXPECT_EQ(prefs[2]["key"], "count_inters");
    const auto demo = OfKind(lines, "demo");
    ASSERT_EQ(demo.size(), 1u);
    EXPECT_EQ(demo[0]["event"], "first second");
    // Two lines are expected although the second action fails.
    EXPECT_EQ(OfKind(lines, "scenario").size(), 2u);
    // The jump at 1.5 s doubled the payout at 2 s: 1, then 1 + 2, then 1 + 2 + 1.
    EXPECT_EQ(prefs[1]["value"], 2);
}

// With no scene named the run starts in Boot: its timeline shows the whole start-up sequence, in
// order, with the SDKs' answers between the steps, and the game's own lines after activation.
TEST(HeadlessRunner, TheFirstSceneRunsTheWholeStartUpSequenceIntoTheGame) {
    RunOptions options;
    options.scene = DefaultSceneName();
    options.seconds = 4.0;
    std::string text;
    ASSERT_TRUE(RunCapturing(options, text).ok);
    const auto lines = Lines(text);
    std::vector<std::string> steps;
    for (const auto& line : OfKind(lines, "startup")) steps.push_back(line["event"]);
    const std::vector<std::string> expected{"consent_asked", "loading_start",      "consent_done", "adverts_started",
                                            "app_open_requested", "activate", "loading_end"};
    // Comparing the whole list catches a missing, repeated or swapped step, where pairwise checks
    // could let one through.
    EXPECT_EQ(steps, expected);
    // Gives the index of the first matching line, or lines.size() when nothing matches. A missing
    // event therefore sorts after all the others, which the last check of this test relies on.
    auto firstAt = [&](const std::function<bool(const nlohmann::json&)>& match) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (match(lines[i])) return i;
        return lines.size();
    };
    // Reads with a default because not every line has a "format" member.
    const std::size_t consentAnswer = firstAt([](const auto& l) { return l.value("format", "") == "consent"; });
    const std::size_t started = firstAt([](const auto& l) { return l.value("event", "") == "adverts_started"; });
    const std::size_t activated = firstAt([](const auto& l) { return l.value("event", "") == "activate"; });
    const std::size_t drawn = firstAt([](const auto& l) { return l["kind"] == "draw"; });
    // Matched by kind and name together, since "loading_end" is also the event of a startup line.
    // The name is read only once the kind fits.
    const std::size_t ended = firstAt([](const auto& l) { return l["kind"] == "analytics" && l["name"] == "loading_end"; });
    const std::size_t banner = firstAt([](const auto& l) { return l.value("format", "") == "banner"; });
    EXPECT_LT(consentAnswer, started);
    EXPECT_LT(activated, drawn);  // the game scene is built once it is let in
    EXPECT_LT(drawn, ended);
    EXPECT_LT(ended, banner);  // the everyday adverts load once the screen has gone
    // As the chain runs activated < drawn < ended < banner, this one bound shows that all four
    // were found. The adverts_started step is already proved by the list above.
    EXPECT_LT(banner, lines.size());
}

// The game's player carries its sounds: walking, the animation's steps are heard at the feet, and a
// jump plays the jump sound.
TEST(HeadlessRunner, TheGamesPlayerIsHeardSteppingAndJumping) {
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 6.0;
    options.seed = 7;
    // The walk to the belt starts once the player can afford what rides on it.
    options.scenarioText = R"({"actions": [{"at": 0, "action": "grant_gold", "amount": 5000},
                                           {"at": 0, "action": "walk_to", "target": "conveyor", "timeout": 10},
                                           {"at": 2, "action": "message", "object": "Player", "name": "OnJump",
                                            "value": true}]})";
    std::string timeline;
    const RunResult result = RunCapturing(options, timeline);
    ASSERT_TRUE(result.ok) << result.error;
    int steps = 0;
    int jumps = 0;
    for (const auto& sound : OfKind(Lines(timeline), "sound")) {
        // Only the "play" call counts as a step, so other lines about the same clip do not raise
        // the number.
        if (sound.value("clip", "") == "sfx_footstep" && sound.value("call", "") == "play") {
            EXPECT_EQ(sound.value("source", ""), "Footsteps");
            ++steps;
        }
        // Accepts whichever call starts the clip and leaves out its "end" line, so that one jump
        // is not counted twice.
        if (sound.value("clip", "") == "sfx_jump" && sound.value("call", "") != "end") ++jumps;
    }
    // A lower bound, because the number of steps depends on how long the walk lasts. The jump is
    // exact, as the scenario sends a single OnJump.
    EXPECT_GE(steps, 4);
    EXPECT_EQ(jumps, 1);
}

// Both runs happen in one process, so this also fails if something left over from the first run
// changes the second. The texts are compared whole, times and order included.
TEST(HeadlessRunner, TheSameSeedGivesTheSameTimeline) {
    RunOptions options;
    options.scene = kDemoSceneName;
    options.seconds = 2.5;
    options.seed = 42;
    std::string first;
    std::string second;
    ASSERT_TRUE(RunCapturing(options, first).ok);
    ASSERT_TRUE(RunCapturing(options, second).ok);
    EXPECT_EQ(first, second);
    // Two empty timelines would be equal as well, so the comparison alone would prove nothing.
    EXPECT_FALSE(first.empty());
}

TEST(HeadlessRunner, WatchersSeeTheLoadedSceneAndEveryFrameAndMayEndTheRun) {
    RunOptions options;
    options.scene = kDemoSceneName;
    options.seconds = 1.0;
    options.stepSeconds = 0.1;
    bool loadedBeforeFirstFrame = false;
    // The callback has to come after the scene's objects exist but before the clock counts a
    // frame, and both halves are tested here.
    options.afterLoad = [&](engine::Engine& engine) {
        loadedBeforeFirstFrame = engine.time().frameCount() == 0 && engine.Find("Counter") != nullptr;
    };
    std::int64_t watched = 0;
    options.afterFrame = [&](engine::Engine& engine) {
        // Raised before the comparison because the first call comes after frame 1, not frame 0.
        ++watched;
        EXPECT_EQ(engine.time().frameCount(), watched);
        return true;
    };
    const RunResult full = RunHeadless(options, RegisterGame, nullptr);
    ASSERT_TRUE(full.ok) << full.error;
    EXPECT_TRUE(loadedBeforeFirstFrame);
    EXPECT_EQ(watched, full.frames);
    EXPECT_EQ(full.frames, 10);

    // Returns true after frames 1, 2 and 3 and false after frame 4. The frame that ends the run
    // still counts, giving 4, and stopping this way is a success, not an error.
    options.afterFrame = [](engine::Engine& engine) { return engine.time().frameCount() < 4; };
    const RunResult early = RunHeadless(options, RegisterGame, nullptr);
    EXPECT_TRUE(early.ok) << early.error;
    EXPECT_EQ(early.frames, 4);
}

// A step that is no whole number of microseconds (1/60 s is 16667 us on the clock) still runs as
// many frames as fit the time asked for, and not one short.
TEST(HeadlessRunner, RunsEveryFrameThatFitsTheTimeAskedFor) {
    struct Case {
        double seconds;
        double step;
        std::int64_t frames;
    };
    // At 1/60 s, 300 frames last 300 x 16667 = 5000100 us, just over 5 s, so dividing the rounded
    // times would give 299. A partial step is dropped: 0.99 s at 0.1 s gives 9. A time shorter
    // than one step gives no frames and still succeeds.
    const Case cases[] = {
        {5.0, 1.0 / 60.0, 300}, {60.0, 1.0 / 60.0, 3600}, {1.0, 1.0 / 3.0, 3}, {5.0, 0.02, 250},
        {1.0, 0.1, 10},         {0.99, 0.1, 9},           {0.0, 1.0 / 60.0, 0}, {0.01, 1.0 / 60.0, 0},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.scene = kDemoSceneName;
        options.seconds = c.seconds;
        options.stepSeconds = c.step;
        const RunResult result = RunHeadless(options, RegisterGame, nullptr);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.frames, c.frames) << c.seconds << " s at a step of " << c.step << " s";
    }
}

// A start that logs a warning is the game saying that something is missing: each scene, left
// alone for its first seconds (Boot through to the game), logs nothing worse than information.
TEST(HeadlessRunner, EachSceneStartsWithoutAWarning) {
    for (const char* scene : {kBootSceneName, kGameSceneName, kCourseSceneName, kDemoSceneName}) {
        // Made before the run so that loading is captured too, and made anew for each scene so
        // that a warning is reported against the scene that logged it.
        engine::CapturingLogSink log;
        RunOptions options;
        options.scene = scene;
        options.seconds = 4.0;
        const RunResult result = RunHeadless(options, RegisterGame, nullptr);
        ASSERT_TRUE(result.ok) << scene << ": " << result.error;
        for (const engine::LogLine& line : log.lines())
            EXPECT_LT(line.level, engine::LogLevel::Warning) << scene << ": " << line.text;
    }
}

TEST(HeadlessRunner, RefusesBadRuns) {
    struct Case {
        const char* name;
        RunOptions options;
        const char* expectedError;
    };
    // Each of these options objects has one thing wrong, so the error can come from that fault
    // alone.
    RunOptions unknownScene;
    unknownScene.scene = "Nowhere";
    RunOptions badStep;
    badStep.scene = kDemoSceneName;
    badStep.stepSeconds = 0.0;
    RunOptions badScenario;
    badScenario.scene = kDemoSceneName;
    badScenario.scenarioText = "{";
    const Case cases[] = {
        {"unknown scene", unknownScene, "no scene named"},
        {"zero step", badStep, "step must be positive"},
        {"broken scenario", badScenario, "scenario:"},
    };
    for (const Case& c : cases) {
        std::string text;
        const RunResult result = RunCapturing(c.options, text);
        EXPECT_FALSE(result.ok) << c.name;
        // Looks for a part of the message, which leaves the wording around it free to change.
        EXPECT_NE(result.error.find(c.expectedError), std::string::npos) << c.name << ": " << result.error;
    }
}

TEST(HeadlessRunner, BrokenGameDataStopsTheRunWithItsMessage) {
    // The directory has a fixed name, so remains of an interrupted run may still be there. It is
    // emptied first to leave the broken file as its only content.
    const auto assets = std::filesystem::temp_directory_path() / "snorf_broken_assets";
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "data");
    {
        // The inner block closes the stream, which writes the text to disk before the run opens
        // the file.
        std::ofstream broken(assets / "data" / "FigureCollectionSO.json");
        broken << "{ not json";
    }
    ::setenv("SNORF_ASSETS_DIR", assets.c_str(), 1);
    RunOptions options;
    options.scene = kDemoSceneName;
    options.seconds = 0.1;
    std::string text;
    const RunResult result = RunCapturing(options, text);
    ::setenv("SNORF_ASSETS_DIR", SNORF_TEST_ASSETS_DIR, 1);
    // The variable belongs to the whole process, so it is restored right after the run and before
    // the checks. Later tests then find the test assets whatever happens here.
    std::filesystem::remove_all(assets);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("the game's data cannot be used"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("FigureCollectionSO"), std::string::npos) << result.error;
}

TEST(HeadlessRunner, ErrorLinesJoinTheTimeline) {
    RunOptions options;
    options.scene = kDemoSceneName;
    options.seconds = 0.1;
    // OnJump takes a bool, and a text is sent instead. Unlike an unknown object, which ends the
    // run, this leaves the result ok and shows up only as an error line in the timeline.
    options.scenarioText = R"({"actions": [{"at": 0.05, "action": "message", "object": "Counter", "name": "OnJump",
                                            "value": "not a jump"}]})";
    std::string text;
    ASSERT_TRUE(RunCapturing(options, text).ok);
    const auto logs = OfKind(Lines(text), "log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "error");
}

}  // namespace
}  // namespace apps
