/*
 * Checks the control that draws the player's base and the bot bases, starts the game on its first
 * frame and watches the network. Most tests create the control alone in a world without bases;
 * only the last one loads the game scene. The draw depends on the engine's random seed, so tests
 * that care about it seed first and create the control afterwards. Screens are not registered
 * here, so a request to open one is seen as the registry's error line in the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/kernel/log.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/testing/bases_test_world.h"
#include "game/gameplay/bases/base/warehouse_control.h"

namespace Game01::Scripts::Warehouse::Tests {
namespace {

using Manager::GameControl;
using Manager::GameState;

// One such line stands for one attempt to open the no-internet screen, so counting the lines
// counts the attempts.
constexpr const char* kNoInternetLine = "Show() - Screen name 'NoInternetUI' not found";

// Compares whole lines at Error level, so a longer line that merely contains the text is not
// counted.
int CountLines(const engine::CapturingLogSink& log, std::string_view text) {
    const auto lines = log.TextsAt(engine::LogLevel::Error);
    return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(text)));
}

class GameControlTest : public ::testing::Test {
protected:
    // The draw is finished when this returns, as the tests read the indices without running a
    // frame. A seed therefore has to be set before the call.
    GameControl& CreateControl() {
        return world.engine.CreateGameObject("GameControl").AddComponent<GameControl>();
    }

    engine::CapturingLogSink log;
    BasesWorld world{1};
};

TEST_F(GameControlTest, DrawCoversEveryBaseAndBotCountAndNeverGivesThePlayerABotBase) {
    std::set<int> playerIndices;
    std::set<std::size_t> botCounts;
    // The seeds are fixed, so the run gives the same 400 draws each time, and the coverage checks
    // after the loop do not depend on luck.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        world.engine.random().Seed(seed);
        GameControl& control = CreateControl();
        // The newest control must be the global one, which also shows that the one from the
        // previous seed is no longer in its place.
        ASSERT_EQ(GameControl::Global.get(), &control);
        const int player = control.IndexBasePlayer();
        const std::vector<int>& bots = control.IndexBaseBot();
        ASSERT_GE(player, 0);
        ASSERT_LE(player, 7);
        EXPECT_FALSE(control.IsBotBaseIndex(player)) << "seed " << seed;
        // A set drops duplicates, so equal sizes mean that no base was drawn for two bots.
        EXPECT_EQ(std::set<int>(bots.begin(), bots.end()).size(), bots.size()) << "seed " << seed;
        for (int bot : bots) EXPECT_TRUE(bot >= 0 && bot <= 7 && bot != player) << "seed " << seed;
        playerIndices.insert(player);
        botCounts.insert(bots.size());
        world.engine.Destroy(control.gameObject());
        // The frame lets the destruction take effect before the next seed's control is created.
        world.Frame();
    }
    EXPECT_EQ(playerIndices, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // With eight bases and one of them the player's, 7 bots is the case where every other base has
    // a bot.
    EXPECT_EQ(botCounts, (std::set<std::size_t>{3, 4, 5, 6, 7}));
}

TEST_F(GameControlTest, SameSeedSameDraw) {
    world.engine.random().Seed(77);
    GameControl& first = CreateControl();
    // Both results are copied before the second control is created, so the comparison does not
    // rely on the first one staying unchanged.
    const int player = first.IndexBasePlayer();
    const std::vector<int> bots = first.IndexBaseBot();
    world.engine.random().Seed(77);
    GameControl& second = CreateControl();
    EXPECT_EQ(second.IndexBasePlayer(), player);
    EXPECT_EQ(second.IndexBaseBot(), bots);
}

TEST_F(GameControlTest, TheDrawIsOnTheTimeline) {
    world.engine.random().Seed(77);
    // Cleared before the control exists, so exactly one draw event may follow.
    world.ClearRecords();
    const GameControl& control = CreateControl();
    const std::vector<engine::TimelineEvent> draws = world.TimelineOf("draw");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].fields.at("player_base"), control.IndexBasePlayer());
    EXPECT_EQ(draws[0].fields.at("bot_bases"), control.IndexBaseBot());
}

TEST_F(GameControlTest, ASeedCanBeChosenForAnyBotCount) {
    for (int wanted = GameControl::kMinBots; wanted <= GameControl::kMaxBots; ++wanted) {
        SCOPED_TRACE(wanted);
        // The search starts at 1000 and may return that seed itself, which is why the next check
        // allows equality.
        const std::uint64_t seed = GameControl::SeedDrawingBots(1000, wanted);
        EXPECT_GE(seed, 1000u);
        world.engine.random().Seed(seed);
        GameControl& control = CreateControl();
        EXPECT_EQ(static_cast<int>(control.IndexBaseBot().size()), wanted);
        world.engine.Destroy(control.gameObject());
        world.Frame();
    }
    // A count the draw never gives leaves the seed as it is rather than searching for ever.
    EXPECT_EQ(GameControl::SeedDrawingBots(5, GameControl::kMaxBots + 1), 5u);
}

TEST_F(GameControlTest, FirstFrameStartsMusicAnalyticsAndHudAndPlays) {
    GameControl& control = CreateControl();
    // Creating the control draws the bases but does not start the game; that waits for the first
    // frame.
    EXPECT_EQ(control.gameState(), GameState::None);
    world.Frame();
    EXPECT_EQ(control.gameState(), GameState::Playing);
    EXPECT_EQ(world.AnalyticsNames(), (std::vector<std::string>{"lobby_enter"}));
    const auto music = world.TimelineOf("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].fields["type"], "MainTheme");
    EXPECT_EQ(music[0].fields["loop"], true);
    // The HUD is a later screen: the registry reports it missing.
    EXPECT_EQ(CountLines(log, "Show() - Screen name 'InGameUI' not found"), 1);
}

TEST_F(GameControlTest, SubcribePlayerKeepsThePlayerAndPublishesPlayerInit) {
    GameControl& control = CreateControl();
    engine::GameObject& body = world.engine.CreateGameObject("Body");
    // No frame has run yet, so the player can be registered before the control's first frame, and
    // "PlayerInit" is the only topic on the bus.
    control.SubcribePlayer(body);
    EXPECT_EQ(control.player(), &body);
    EXPECT_EQ(world.BusTopics(), (std::vector<std::string>{"PlayerInit"}));
}

TEST_F(GameControlTest, LostNetworkOpensTheScreenOnceAtTheNextCheckUntilReconnect) {
    GameControl& control = CreateControl();
    world.Frame();
    // The loss alone opens nothing. The control notices it only when its countdown of 5 s runs
    // out.
    world.engine.SetInternetReachability(engine::NetworkReachability::NotReachable);
    // 0.1 s short of the first check.
    world.Run(4.9 - BasesWorld::kFrame);
    EXPECT_EQ(CountLines(log, kNoInternetLine), 0);
    // The frames so far add up to 4.9 s, so this run ends at 5.1 s, just past the check.
    world.Run(0.2);
    EXPECT_EQ(CountLines(log, kNoInternetLine), 1);
    EXPECT_TRUE(control.isNoInternet());
    // The countdown stands while the screen is open.
    world.Run(20.0);
    EXPECT_EQ(CountLines(log, kNoInternetLine), 1);
    // The countdown was set back to its full length when the screen opened and has not moved
    // during the 20 s since.
    EXPECT_FLOAT_EQ(control.timeCheckInternet(), GameControl::kInternetCheckSeconds);

    Observer::Instance().Notify(Tool::ObserverKey::Reconnect);
    EXPECT_FALSE(control.isNoInternet());
    // After Reconnect the countdown runs again from 5 s. The network is still unreachable, so 5.1
    // s later the screen is asked for a second time.
    world.Run(5.1);
    EXPECT_EQ(CountLines(log, kNoInternetLine), 2);
}

TEST_F(GameControlTest, ReachableNetworkNeverOpensTheScreen) {
    GameControl& control = CreateControl();
    // Long enough for several checks, each of which must find the network and start the countdown
    // again.
    world.Run(30.0);
    EXPECT_EQ(CountLines(log, kNoInternetLine), 0);
    EXPECT_FALSE(control.isNoInternet());
    EXPECT_GT(control.timeCheckInternet(), 0.0f);
}

TEST_F(GameControlTest, DestroyedControlNoLongerHearsReconnect) {
    // Taken as the reference, so other listeners of the same key do not disturb the comparison.
    const std::size_t before = Observer::Instance().CountObservers(Tool::ObserverKey::Reconnect);
    GameControl& control = CreateControl();
    world.Frame();
    EXPECT_EQ(Observer::Instance().CountObservers(Tool::ObserverKey::Reconnect), before + 1);
    world.engine.Destroy(control.gameObject());
    // After this frame the count must be back where it was; a subscription left behind would call
    // into a destroyed control.
    world.Frame();
    EXPECT_EQ(Observer::Instance().CountObservers(Tool::ObserverKey::Reconnect), before);
}

TEST_F(GameControlTest, BaseLookupsGuardIndicesThatMatchNoBase) {
    GameControl& control = CreateControl();
    // No base in the list carries the player's index, nor any other.
    EXPECT_EQ(control.GetPlayerBase(), nullptr);
    EXPECT_EQ(control.FindBaseByIndex(3), nullptr);
    // This lookup takes a position in the list, unlike FindBaseByIndex, which takes the index a
    // base carries. With an empty list even position 0 is out of range, which gives null and an
    // error line.
    EXPECT_EQ(control.GetWarehouseControl(0), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameControl: no base at position 0 of 0"));
    EXPECT_EQ(control.GetWarehouseControl(-1), nullptr);
}

TEST_F(GameControlTest, GameSceneListsItsEightBasesAndFindsThePlayersByIndex) {
    world.LoadGame();
    GameControl& control = world.Control();
    ASSERT_EQ(control.GetAllBase().size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(control.GetWarehouseControl(i), control.GetAllBase()[static_cast<std::size_t>(i)].get());
    ASSERT_NE(control.GetPlayerBase(), nullptr);
    EXPECT_EQ(control.GetPlayerBase()->IDwarehouse(), control.IndexBasePlayer());
    // 8 and -1 lie just outside the indices 0 to 7 that the eight bases carry.
    EXPECT_EQ(control.FindBaseByIndex(8), nullptr);
    EXPECT_EQ(control.FindBaseByIndex(-1), nullptr);
}

}  // namespace
}  // namespace Game01::Scripts::Warehouse::Tests
