// The template game played headless through its own buttons (assets/scenarios/template_levels.json):
// a win doubled by a rewarded video, a win left through the interstitial, a loss skipped with a
// rewarded video, then the music switched off in the settings. The timeline must show each step in its order, the preferences must hold the
// money and the level, and the lobby must show them after each reload.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/common/game_registration.h"
#include "apps/common/template_scene.h"
#include "apps/runner/headless_runner.h"
#include "apps/runner/tests/run_text.h"
#include "engine/kernel/engine.h"
#include "engine/ui/text.h"
#include "game/core/game_preference.h"
#include "game/template/game_flow/lobby_screen.h"
#include "game/template/screens/screen_manager.h"

namespace apps {
namespace {

using apps::run_text::Lines;
using apps::run_text::ReadFile;
using nlohmann::json;

struct LobbySeen {
    std::vector<std::string> levels;  // each new level text, in order
    std::vector<std::string> cash;    // each new cash text, in order
};

void Note(std::vector<std::string>& seen, const std::string& text) {
    if (seen.empty() || seen.back() != text) seen.push_back(text);
}

TEST(TemplateRun, TheLevelsArePlayedThroughTheirButtonsAndTheirRewardsReachThePreferences) {
    RunOptions options;
    options.scene = kTemplateSceneName;
    options.seconds = 25.0;
    options.stepSeconds = 1.0 / 60.0;
    options.seed = 3;
    options.scenarioText = ReadFile(std::filesystem::path(SNORF_TEST_ASSETS_DIR) / "scenarios" / "template_levels.json");
    ASSERT_FALSE(options.scenarioText.empty());
    LobbySeen lobby;
    std::int32_t finalCash = -1;
    std::int32_t finalLevel = -1;
    bool musicOn = true;
    options.afterFrame = [&](engine::Engine&) {
        const auto* screens = ScreenMgr::ScreenManager::Instance.get();
        ScreenMgr::BaseScreen* shown = nullptr;
        if (screens != nullptr && screens->IsShowingScreen("LobbyScreen", &shown)) {
            const auto* screen = dynamic_cast<MainGame::UI::LobbyScreen*>(shown);
            if (screen != nullptr && screen->levelTxt && screen->cashValue) {
                Note(lobby.levels, screen->levelTxt->text());
                Note(lobby.cash, screen->cashValue->text());
            }
        }
        const auto preference = MainGame::Scripts::GameService::Preference::GamePreference::Instance();
        finalCash = preference.GetCash();
        finalLevel = preference.GetLevel();
        musicOn = preference.IsEnableMMusic();
        return true;
    };
    std::ostringstream out;
    const RunResult result = RunHeadless(options, RegisterGame, &out);
    ASSERT_TRUE(result.ok) << result.error;

    std::vector<std::string> steps;  // screens shown and full-screen adverts, in order
    std::vector<std::int64_t> cashWrites;
    std::vector<std::int64_t> levelWrites;
    std::vector<double> lobbyShownAt;
    double cashDoubledAt = -1.0;
    double levelSkippedAt = -1.0;
    std::vector<std::string> music;
    for (const json& line : Lines(out.str())) {
        const std::string kind = line["kind"];
        if (kind == "screen" && line["event"] == "shown") {
            steps.push_back(line["name"]);
            if (line["name"] == "LobbyScreen") lobbyShownAt.push_back(line["time"]);
        }
        if (kind == "advert" && line["event"] == "on_screen")
            steps.push_back(std::string("advert ") + std::string(line["format"]));
        if (kind == "preference" && line["key"] == "user_cash") {
            cashWrites.push_back(line["value"]);
            if (cashWrites.size() == 2) cashDoubledAt = line["time"];
        }
        if (kind == "template_music") music.push_back(line["call"]);
        if (kind == "preference" && line["key"] == "user_level") {
            levelWrites.push_back(line["value"]);
            if (levelWrites.size() == 3) levelSkippedAt = line["time"];
        }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"LobbyScreen", "GameWinScreen", "advert rewarded", "LobbyScreen", "GameWinScreen",
                                               "advert interstitial", "LobbyScreen", "GameLoseScreen", "advert rewarded",
                                               "LobbyScreen", "SettingDialog"}));
    ASSERT_EQ(cashWrites.size(), 3U) << testing::PrintToString(cashWrites);
    const std::int64_t firstReward = cashWrites[0];
    EXPECT_GE(firstReward, 150);
    EXPECT_LE(firstReward, 299);
    EXPECT_EQ(cashWrites[1], 2 * firstReward) << "the video pays the same reward once more";
    EXPECT_GE(cashWrites[2] - cashWrites[1], 150);
    EXPECT_LE(cashWrites[2] - cashWrites[1], 299);
    EXPECT_EQ(levelWrites, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(finalCash, cashWrites[2]);
    EXPECT_EQ(finalLevel, 3);

    // The reloads come after their delays: 0.3 s after the doubled reward, 1.5 s after the skip.
    ASSERT_EQ(lobbyShownAt.size(), 4U);
    EXPECT_GE(lobbyShownAt[1] - cashDoubledAt, 0.3);
    EXPECT_LT(lobbyShownAt[1] - cashDoubledAt, 0.5);
    EXPECT_GE(lobbyShownAt[3] - levelSkippedAt, 1.5);
    EXPECT_LT(lobbyShownAt[3] - levelSkippedAt, 1.7);

    // Each lobby shows the level and the money the preferences hold; the lobby under a win screen
    // shows the reward arriving.
    EXPECT_EQ(lobby.levels, (std::vector<std::string>{"LEVEL 0", "LEVEL 1", "LEVEL 2", "LEVEL 3"}));
    std::vector<std::string> cashShown{"0"};
    for (const std::int64_t written : cashWrites) cashShown.push_back(std::to_string(written));
    EXPECT_EQ(lobby.cash, cashShown);

    // The settings dialog plays the music when it opens with the music on, and stops it when the
    // music is switched off.
    EXPECT_EQ(music, (std::vector<std::string>{"play", "stop"}));
    EXPECT_FALSE(musicOn);
}

}  // namespace
}  // namespace apps
