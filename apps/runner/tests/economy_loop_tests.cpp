// The economy loop played through the real player on the game scene: the scripted player walks to
// the belt and buys, the figure walks home and sits, the player collects its money, sells it,
// locks the base, steals a figure from a bot's base and carries it home.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/game_registration.h"
#include "apps/common/game_world.h"
#include "apps/runner/headless_runner.h"
#include "apps/runner/tests/run_text.h"
#include "engine/kernel/engine.h"
#include "game/gameplay/bases/base/game_control.h"

namespace apps {
namespace {

using apps::run_text::Lines;
using apps::run_text::ReadFile;

// A run of the game scene: its result, its timeline and the player's base at the end.
struct GameRun {
    RunResult result;
    std::string timeline;
    int playerBase = -1;
};

GameRun RunGame(RunOptions options) {
    GameRun run;
    options.afterFrame = [&run](engine::Engine&) {
        if (const auto* control = Game01::Scripts::Manager::GameControl::Global.get()) run.playerBase = control->IndexBasePlayer();
        return true;
    };
    std::ostringstream out;
    run.result = RunHeadless(options, RegisterGame, &out);
    run.timeline = out.str();
    return run;
}

TEST(EconomyLoop, TheScriptedPlayerBuysCollectsSellsLocksAndStealsInOrder) {
    RunOptions options;
    options.scene = kGameSceneName;
    // About 45 s of game time; with this seed no bot robs the player before the sale.
    options.seconds = 60.0;
    options.stepSeconds = 1.0 / 30.0;
    options.seed = 23;
    options.scenarioText = ReadFile(std::filesystem::path(SNORF_TEST_ASSETS_DIR) / "scenarios" / "economy_loop.json");
    ASSERT_FALSE(options.scenarioText.empty());
    const GameRun run = RunGame(options);
    ASSERT_TRUE(run.result.ok) << run.result.error;
    const int playerBase = run.playerBase;
    ASSERT_GE(playerBase, 0);

    const auto lines = Lines(run.timeline);
    // The player's own milestones, in the order they must come.
    const auto isPlayers = [playerBase](const nlohmann::json& line) {
        const std::string kind = line["kind"];
        if (kind == "purchase") return line["to"] == playerBase && line["from"] == -1;
        if (kind == "income_collected" || kind == "sale") return line["base"] == playerBase;
        if (kind == "lock") return line["base"] == playerBase;
        if (kind == "steal") return line["to"] == playerBase && line["outcome"] == "completed";
        return false;
    };
    std::vector<std::string> seen;
    for (const auto& line : lines) {
        if (!isPlayers(line)) continue;
        const std::string kind = line["kind"];
        if (seen.empty() || seen.back() != kind) seen.push_back(kind);
    }
    const std::vector<std::string> expected{"purchase", "income_collected", "sale", "lock", "steal"};
    EXPECT_EQ(seen, expected);
    for (const auto& line : lines) {
        if (line["kind"] == "pilot") {
            EXPECT_NE(line["event"], "failed") << line;
        }
        // The lock pad's lock is the free one, and the line says so beside its own kind.
        if (line["kind"] == "lock" && line["base"] == playerBase) {
            EXPECT_EQ(line["type"], "free") << line;
        }
    }
}

// A rebirth reloads the game scene under the HUD, which outlives it: the new player comes after
// the HUD's move stick in the frame, and the scripted player must still walk it, as a finger on
// that stick would. It rebirths, then walks to the new base's lock pad and locks it.
TEST(EconomyLoop, TheScriptedPlayerStillWalksAfterARebirth) {
    RunOptions options;
    options.scene = kGameSceneName;
    options.seconds = 50.0;
    options.scenarioText = R"({"actions": [
        {"at": 0, "action": "grant_gold", "amount": 1005000},
        {"at": 1, "action": "click", "object": "MasterUI/Screens/InGameUI/MenuButtons/RebirthButton"},
        {"at": 2, "action": "click", "object": "MasterUI/Screens/RebirthOfferUI/Panel/RebirthButton"},
        {"at": 4, "action": "walk_to", "target": "own_lock", "timeout": 40}]})";
    const GameRun run = RunGame(options);
    ASSERT_TRUE(run.result.ok) << run.result.error;
    const int playerBase = run.playerBase;

    int draws = 0;
    bool walked = false;
    bool locked = false;
    for (const auto& line : Lines(run.timeline)) {
        if (line["kind"] == "draw") ++draws;
        if (line["kind"] == "pilot" && line["step"] == "walk_to") {
            EXPECT_NE(line["event"], "failed") << line;
            walked = walked || line["event"] == "done";
        }
        if (line["kind"] == "lock" && line["base"] == playerBase) locked = true;
    }
    EXPECT_EQ(draws, 2) << "the rebirth reloads the scene and draws the bases again";
    EXPECT_TRUE(walked);
    EXPECT_TRUE(locked);
}

}  // namespace
}  // namespace apps
