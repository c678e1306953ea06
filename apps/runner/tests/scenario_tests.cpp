/*
 * Checks how ParseScenario turns JSON text into a list of timed actions, or returns nothing and
 * explains why in the error string. The ActionRegistry passed in decides which action names are
 * known: a default one has the base actions, and Register or RegisterPilotActions adds more. The
 * tests only parse and never run a scenario, so bad input has to be caught at this stage. They go
 * from single hand-written texts to a directory of corpus files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/common/pilot/pilot_actions.h"
#include "apps/runner/scenario.h"

namespace apps {
namespace {

// The times 2, 1, 2 come out as 1, 2, 2. "resume" must stay ahead of "quit", so the sort by time
// has to be a stable one.
TEST(Scenario, ParsesActionsInTimeOrderKeepingFileOrderForTies) {
    const ActionRegistry registry;
    std::string error;
    const auto scenario = ParseScenario(R"({"actions": [
        {"at": 2, "action": "resume"},
        {"at": 1, "action": "pause"},
        {"at": 2, "action": "quit"}]})",
                                        registry, error);
    // Stops the test here on failure, since the next lines dereference the result.
    ASSERT_TRUE(scenario) << error;
    ASSERT_EQ(scenario->actions.size(), 3u);
    EXPECT_EQ(scenario->actions[0].action, "pause");
    EXPECT_EQ(scenario->actions[1].action, "resume");
    EXPECT_EQ(scenario->actions[2].action, "quit");
}

TEST(Scenario, RefusesMalformedScenariosNamingTheProblem) {
    struct Case {
        const char* text;
        const char* expectedError;
    };
    // Positions in the messages count from zero, so the unknown "fly", second in its list, is
    // reported as action 1. The value 1e39 is a valid double but exceeds the largest float, about
    // 3.4e38, and is refused like 1e300. A repeated key is an error here, although JSON parsers
    // commonly keep one of the two values.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "\"actions\" array"},
        {R"({"actions": {}})", "\"actions\" array"},
        {R"({"actions": [3]})", "action 0 is not an object"},
        {R"({"actions": [{"action": "pause"}]})", "action 0 needs a time"},
        {R"({"actions": [{"at": -1, "action": "pause"}]})", "action 0 needs a time"},
        {R"({"actions": [{"at": 1}]})", "action 0 needs an \"action\""},
        {R"({"actions": [{"at": 1, "action": "pause"}, {"at": 1, "action": "fly"}]})", "action 1 names an unknown"},
        {R"({"actions": [{"at": 1e300, "action": "pause"}]})", "action 0 needs a time \"at\" from 0 to 864000"},
        {R"({"actions": [{"at": "1", "action": "pause"}]})", "at: expected a finite number"},
        {R"({"actions": [{"at": 1, "action": 5}]})", "action: expected a text, got the number 5"},
        {R"({"actions": [{"at": 1, "action": "pause", "at": 2}]})", "the key 'at' appears twice"},
        // Wrong kinds at every member the base actions read: refused before the run, never thrown.
        {R"({"actions": [{"at": 0, "action": "message", "object": 5, "name": "OnJump"}]})", "object: expected a text, got the number 5"},
        {R"({"actions": [{"at": 0, "action": "message", "object": "Player", "name": ["OnJump"]}]})", "name: expected a text, got an array"},
        {R"({"actions": [{"at": 0, "action": "message", "object": "Player"}]})", "name: missing"},
        {R"({"actions": [{"at": 0, "action": "message", "object": "Player", "name": "OnMove", "value": {}}]})", "value: expected a bool"},
        {R"({"actions": [{"at": 0, "action": "message", "object": "Player", "name": "OnMove", "value": 1e300}]})", "value: expected a finite number from"},
        {R"({"actions": [{"at": 0, "action": "message", "object": "Player", "name": "OnMove", "value": [1, 1e39]}]})", "value[1]: expected a finite number"},
        {R"({"actions": [{"at": 0, "action": "network", "reachable": "yes"}]})", "reachable: expected true or false"},
        {R"({"actions": [{"at": 0, "action": "network"}]})", "reachable: missing"},
        {R"({"actions": [{"at": 0, "action": "time_scale", "scale": -1}]})", "scale: expected a finite number from 0.0 to 100.0, got the number -1"},
        {R"({"actions": [{"at": 0, "action": "time_scale", "scale": 1e300}]})", "scale: expected a finite number from 0.0 to 100.0"},
        {R"({"actions": [{"at": 0, "action": "time_scale", "scale": null}]})", "scale: expected a finite number"},
        {"", "not valid JSON"},
    };
    const ActionRegistry registry;
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(ParseScenario(c.text, registry, error)) << c.text;
        EXPECT_NE(error.find(c.expectedError), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(Scenario, DeepNestingIsRefusedBeforeAnythingRecurses) {
    const ActionRegistry registry;
    // The brackets balance and the text is well-formed JSON, so the depth is the only reason to
    // refuse it. Code that recursed once per level would need half a million stack frames.
    const std::string deep = R"({"actions": [{"at": 0, "action": "message", "object": "Player", "name": "OnJump", "value": )" +
                             std::string(500000, '[') + std::string(500000, ']') + "}]}";
    std::string error;
    EXPECT_FALSE(ParseScenario(deep, registry, error));
    EXPECT_NE(error.find("nested deeper than 32 levels"), std::string::npos) << error;
}

TEST(Scenario, TheGameCanAddActions) {
    ActionRegistry registry;
    int calls = 0;
    // The name must be registered before parsing, because an unregistered one is refused as "fly"
    // is above. The handler returns true to report success and has a string for its error text.
    registry.Register("wave", [&](engine::Engine&, const nlohmann::json&, std::string&) {
        ++calls;
        return true;
    });
    std::string error;
    EXPECT_TRUE(ParseScenario(R"({"actions": [{"at": 0, "action": "wave"}]})", registry, error)) << error;
}

// The fuzz target's corpus: files named "ok_*" are sound scenarios, every other one is refused
// with a line, never read half-way, thrown on or crashed on.
TEST(ScenarioFuzzCorpus, EveryFileIsReadOrRefusedWithALine) {
    ActionRegistry registry;
    // Makes the pilot's action names known as well, otherwise a sound file using one would be
    // refused.
    pilot::RegisterPilotActions(registry);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SNORF_SCENARIO_CORPUS_DIR)) files.push_back(entry.path());
    // Directory iteration has no fixed order, so sorting keeps the sequence of files the same on
    // every machine.
    std::sort(files.begin(), files.end());
    // Guards against an empty or nearly empty directory, where the loop would pass without
    // checking much.
    ASSERT_GE(files.size(), 10u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Binary mode hands the bytes to the parser unchanged, line endings and malformed text
        // included.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto scenario = ParseScenario(text.str(), registry, error);
        // With a start position of 0, rfind can match only at the beginning, so "ok_walk" counts
        // as sound and "not_ok_walk" does not.
        const bool sound = file.filename().string().rfind("ok_", 0) == 0;
        // Works both ways: a sound file that is refused fails, and so does a bad file that is
        // accepted.
        EXPECT_EQ(scenario.has_value(), sound) << error;
        if (!sound) {
            EXPECT_FALSE(error.empty());
            // Keeps the message short, so a refusal cannot echo a large input in full.
            EXPECT_LT(error.size(), 600u) << error;
        }
    }
}

}  // namespace
}  // namespace apps
