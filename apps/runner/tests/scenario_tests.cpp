/*
 * Checks how ParseScenario turns JSON text into actions sorted by time, and which texts it
 * refuses. The registry passed in decides which action names are known: a default one already
 * accepts "pause", "resume" and "quit", and Register adds more. No engine is created, so the
 * actions are parsed but not applied.
 */
#include <gtest/gtest.h>

#include "apps/runner/scenario.h"

namespace apps {
namespace {

TEST(Scenario, ParsesActionsInTimeOrderKeepingFileOrderForTies) {
    const ActionRegistry registry;
    std::string error;
    // Times 2, 1, 2 must come out as pause, resume, quit. The two actions at 2 s keep their file
    // order, which an unstable sort would not guarantee.
    const auto scenario = ParseScenario(R"({"actions": [
        {"at": 2, "action": "resume"},
        {"at": 1, "action": "pause"},
        {"at": 2, "action": "quit"}]})",
                                        registry, error);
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
    // The number in a message is the action's zero-based place in the file: in the last case
    // action 0 is valid and action 1 is blamed. A negative time gets the same message as a missing
    // one.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "\"actions\" array"},
        {R"({"actions": {}})", "\"actions\" array"},
        {R"({"actions": [3]})", "action 0 is not an object"},
        {R"({"actions": [{"action": "pause"}]})", "action 0 needs a time"},
        {R"({"actions": [{"at": -1, "action": "pause"}]})", "action 0 needs a time"},
        {R"({"actions": [{"at": 1}]})", "action 0 needs an \"action\""},
        {R"({"actions": [{"at": 1, "action": "pause"}, {"at": 1, "action": "fly"}]})", "action 1 names an unknown"},
    };
    const ActionRegistry registry;
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(ParseScenario(c.text, registry, error)) << c.text;
        EXPECT_NE(error.find(c.expectedError), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(Scenario, TheGameCanAddActions) {
    ActionRegistry registry;
    int calls = 0;
    registry.Register("wave", [&](engine::Engine&, const nlohmann::json&, std::string&) {
        ++calls;
        return true;
    });
    std::string error;
    // Parsing accepts "wave" only because it was registered first; an unregistered name is
    // refused, as "fly" is above.
    EXPECT_TRUE(ParseScenario(R"({"actions": [{"at": 0, "action": "wave"}]})", registry, error)) << error;
}

}  // namespace
}  // namespace apps
