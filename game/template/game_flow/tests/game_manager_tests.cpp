/*
 * Runs the game manager in a test world and checks its three duties: the lobby number that wins at
 * ten and loses at zero, the stored cash, and what it does on starting and reloading. The fixture
 * stores the cash and publishes a recording advert facade, and only then creates the manager,
 * which uses both as it starts. Results are read from the manager's observable values, the
 * preference, and the calls recorded by the screens, adverts and notifications.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/testing/case_printer.h"
#include "game/core/game_preference.h"
#include "game/template/game_flow/game_manager.h"
#include "game/template/game_flow/tests/recording_ads.h"
#include "game/template/game_flow/tests/template_test_world.h"

namespace template_test {
namespace {

using ::engine::testing::PrintTo;

using MainGame::Controllers::GameManager;
using MainGame::Scripts::GameService::Preference::GamePreference;
using Calls = std::vector<std::string>;

class GameManagerTest : public ::testing::Test {
protected:
    // The order matters: the manager reads the cash and calls the advert facade while it is being
    // added, so both must be in place before the last step. Adding it is enough; the tests look at
    // the results without running a frame.
    GameManager& Start(std::int32_t storedCash = 0) {
        GamePreference::Instance().SetCash(storedCash);
        ads = &world.engine.CreateGameObject("Ads").AddComponent<RecordingAds>();
        ads->Publish();
        manager = &world.engine.CreateGameObject("GameManager").AddComponent<GameManager>(&world.sdks.notifications);
        return *manager;
    }

    // Declared before the world, so it is built first and destroyed last and outlives everything
    // the engine does.
    engine::CapturingLogSink log;
    TemplateWorld world;
    RecordingAds* ads = nullptr;
    GameManager* manager = nullptr;
};

struct PressCase {
    const char* name;
    int increases;
    int decreases;
    Calls opened;
    std::int32_t number;
};

class LobbyNumber : public GameManagerTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(LobbyNumber, ReachingTenWinsAndZeroLosesAndEitherPutsTheNumberBackToFive) {
    const PressCase& c = GetParam();
    GameManager& game = Start();
    std::vector<std::int32_t> shown;
    // This display subscribes after the manager has started. The 10 or 0 that ends a round must
    // not reach it, which the range check on each value heard verifies.
    auto display = game.CurrentNumber().Subscribe([&shown](std::int32_t v) { shown.push_back(v); });
    for (int i = 0; i < c.increases; ++i) game.IncreaseNumber();
    for (int i = 0; i < c.decreases; ++i) game.DecreaseNumber();
    EXPECT_EQ(world.screens->calls, c.opened);
    EXPECT_EQ(game.CurrentNumber().Value(), c.number);
    EXPECT_EQ(shown.back(), c.number) << "the display ends on the number the game holds";
    for (std::int32_t v : shown) EXPECT_TRUE(v > 0 && v < 10) << "a display subscribed after the game saw " << v;
}

// From 5, four up gives 9 and opens nothing; the fifth reaches 10, wins and returns to 5, so ten
// up wins twice. WinThenDown goes 5 to 10, back to 5, then down to 0, and ends on 5 again.
INSTANTIATE_TEST_SUITE_P(Template, LobbyNumber,
                         ::testing::Values(PressCase{"FourUp", 4, 0, {}, 9}, PressCase{"FiveUpWins", 5, 0, {"GameWinScreen"}, 5},
                                           PressCase{"TenUpWinsTwice", 10, 0, {"GameWinScreen", "GameWinScreen"}, 5},
                                           PressCase{"FourDown", 0, 4, {}, 1},
                                           PressCase{"FiveDownLoses", 0, 5, {"GameLoseScreen"}, 5},
                                           PressCase{"WinThenDown", 5, 5, {"GameWinScreen", "GameLoseScreen"}, 5}),
                         services_test::CaseName());

enum class CashOp { Save, Add, Minus };
struct CashCase {
    const char* name;
    std::int32_t stored;
    CashOp op;
    std::int32_t value;
    std::int32_t expected;
};

class Cash : public GameManagerTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(Cash, IsReadFromThePreferenceAndEveryChangeIsStored) {
    const CashCase& c = GetParam();
    GameManager& game = Start(c.stored);
    EXPECT_EQ(game.GetCash(), c.stored);
    // No row expects -1, so a change that is not announced to the display fails the check.
    std::int32_t heard = -1;
    auto display = game.CurrentCash().Subscribe([&heard](std::int32_t v) { heard = v; });
    switch (c.op) {
        case CashOp::Save: game.SaveCash(c.value); break;
        case CashOp::Add: game.AddCash(c.value); break;
        case CashOp::Minus: game.MinusCash(c.value); break;
    }
    EXPECT_EQ(game.GetCash(), c.expected);
    EXPECT_EQ(heard, c.expected);
    EXPECT_EQ(GamePreference::Instance().GetCash(), c.expected);
}

// Cash is not clamped at zero: 100 minus 250 is stored and announced as -150.
INSTANTIATE_TEST_SUITE_P(Template, Cash,
                         ::testing::Values(CashCase{"Save", 40, CashOp::Save, 7, 7}, CashCase{"Add", 40, CashOp::Add, 150, 190},
                                           CashCase{"Minus", 400, CashOp::Minus, 150, 250},
                                           CashCase{"MinusPastZeroGoesNegative", 100, CashOp::Minus, 250, -150}),
                         services_test::CaseName());

TEST_F(GameManagerTest, StartingMarksTheGamePlayedLoadsTheAdvertsAndHidesThem) {
    ASSERT_FALSE(GamePreference::Instance().IsPlayedGame());
    GameManager& game = Start();
    EXPECT_EQ(GameManager::Instance.get(), &game);
    EXPECT_TRUE(GamePreference::Instance().IsPlayedGame());
    // The whole list is compared, so the order counts too: five loads first, then three hides.
    EXPECT_EQ(ads->calls, (Calls{"LoadBanner", "LoadInters", "LoadReward", "LoadMrec", "LoadCollapsible", "HideBanner",
                                 "HideCollapsible", "HideMRec"}));
    // The recorder starts with all four components at 1, so zeros can only come from the
    // LoadBanner call.
    EXPECT_EQ(ads->bannerColor, (sdk::AdColor{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(GameManagerTest, RegistersTheNotificationChannelsTwoSecondsOfGameTimeIn) {
    Start();
    // 1900 ms is just short of the two seconds and the next 200 ms cross them, which pins the
    // delay from both sides.
    world.RunMillis(1900);
    EXPECT_TRUE(world.sdks.notifications.recorder().Named("RequestPermission").empty());
    world.RunMillis(200);
    EXPECT_EQ(world.sdks.notifications.recorder().Named("RequestPermission").size(), 1U);
}

TEST_F(GameManagerTest, ReloadingBuildsTheSceneAgainWithTheNumberAtFiveAndTheMoneyKept) {
    world.engine.RegisterScene("TemplateTest", [this](engine::Engine& e) {
        e.CreateGameObject("GameManager").AddComponent<GameManager>(&world.sdks.notifications);
    });
    world.engine.LoadSceneNow("TemplateTest");
    // Each access goes through Instance because the reload replaces the manager; a reference taken
    // here would dangle afterwards. The number goes from 5 to 6, so finding 5 later proves a new
    // start.
    GameManager::Instance->AddCash(30);
    GameManager::Instance->IncreaseNumber();
    GameManager::Instance->ReloadScene();
    world.RunMillis(40);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(GameManager::Instance->CurrentNumber().Value(), 5);
    EXPECT_EQ(GameManager::Instance->GetCash(), 30);
}

}  // namespace
}  // namespace template_test
