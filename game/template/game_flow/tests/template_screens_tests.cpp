// The template game's screens on the real screen manager, with an advert facade that records and
// holds every advert: the lobby's texts, the win and lose screens' rewards and ways out, the
// loading screen's bar.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/time.h"
#include "engine/testing/case_printer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_preference.h"
#include "game/template/game_flow/game_lose_screen.h"
#include "game/template/game_flow/game_manager.h"
#include "game/template/game_flow/game_win_screen.h"
#include "game/template/game_flow/loading_ingame_screen.h"
#include "game/template/game_flow/lobby_screen.h"
#include "game/template/game_flow/template_game.h"
#include "game/template/game_flow/tests/recording_ads.h"
#include "game/template/game_flow/tests/template_test_world.h"
#include "game/template/game_flow/ui_manager.h"
#include "game/template/screens/screen_manager.h"
#include "game/template/screens/simple_popup.h"
#include "game/ui/toast/toast_ui_script.h"

namespace template_test {
namespace {

using ::engine::testing::PrintTo;
using MainGame::Controllers::GameManager;
using MainGame::Controllers::UIManager;
using MainGame::Scripts::GameService::Preference::GamePreference;
using MainGame::Services::AdsService::Manager::RewardedState;
using MainGame::UI::GameLoseScreen;
using MainGame::UI::GameWinScreen;
using MainGame::UI::LoadingIngameScreen;
using MainGame::UI::LobbyScreen;
using Texts = std::vector<std::string>;

constexpr const char* kSceneName = "TemplateScreens";

// Runs the complete template scene. Since every reload destroys the screens, the helpers look them
// up by key each time, and a test must not use a screen it fetched before a reload. What was
// shown, toasts included, is read from the world's timeline, which keeps its events across
// reloads.
class TemplateScreens : public ::testing::Test {
protected:
    // A scene of the template game with `cash` and `level` stored, the lobby showing.
    void Start(std::int32_t cash = 0, std::int32_t level = 0) {
        // Stored before the scene is built, because the lobby fills its texts from these values
        // when it appears.
        GamePreference preference = GamePreference::Instance();
        preference.SetCash(cash);
        preference.SetLevel(level);
        MainGame::Controllers::RegisterTemplateGame(world.engine);
        QuenzoLibs::ToastUI::ToastUIScript::RegisterTemplate(world.engine);
        world.Create(QuenzoLibs::ToastUI::ToastUIScript::TemplateName);
        ads = &world.engine.CreateGameObject("Ads").AddComponent<RecordingAds>();
        // The facade must survive the scene load below and every reload, or the ads pointer would
        // dangle. As a result its call list adds up over the whole test.
        world.engine.DontDestroyOnLoad(ads->gameObject());
        // Published before the scene is built so that the game manager's start-up calls are
        // recorded too.
        ads->Publish();
        world.engine.RegisterScene(
            kSceneName, [this](engine::Engine& e) { MainGame::Controllers::BuildTemplateGame(e, &world.sdks.notifications); });
        world.engine.LoadSceneNow(kSceneName);
        world.RunMillis(100);
        // Stops only this method when it fails; the test that called Start goes on.
        ASSERT_NE(Lobby(), nullptr);
    }

    template <class T = ScreenMgr::BaseScreen>
    T* Showing(const char* key) const {
        // Gives null in three cases: there is no screen manager, the key is not showing, or the
        // screen is of another type than T.
        ScreenMgr::BaseScreen* screen = nullptr;
        const auto* manager = ScreenMgr::ScreenManager::Instance.get();
        if (manager == nullptr || !manager->IsShowingScreen(key, &screen)) return nullptr;
        return dynamic_cast<T*>(screen);
    }
    LobbyScreen* Lobby() const { return Showing<LobbyScreen>("LobbyScreen"); }
    GameWinScreen* Win() const { return Showing<GameWinScreen>("GameWinScreen"); }
    GameLoseScreen* Lose() const { return Showing<GameLoseScreen>("GameLoseScreen"); }

    // Presses the lobby's button `times` times.
    void Press(bool up, int times) {
        for (int i = 0; i < times; ++i) {
            // Fetched again for each press, so a lobby that has gone fails the assertion instead
            // of being used after its destruction.
            LobbyScreen* lobby = Lobby();
            ASSERT_NE(lobby, nullptr);
            if (up)
                lobby->IncreaseNumber();
            else
                lobby->DecreaseNumber();
        }
        // Runs once after the last press, so all presses fall in the same frame and any screen
        // they open has time to appear.
        world.RunMillis(100);
    }
    // A dead handle gives a readable text, so the comparison fails with a message and nothing is
    // dereferenced.
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text ? text->text() : "(none)"; }
    // Holds the toasts since the world began, oldest first, not just those visible now.
    Texts Toasts() const {
        Texts texts;
        for (const auto& event : world.TimelineOf("toast")) texts.push_back(event.fields.value("text", ""));
        return texts;
    }
    // Counts reloads indirectly: Start leaves it at 1, and each reload adds one when the new lobby
    // shows.
    std::size_t LobbiesShown() const {
        std::size_t shown = 0;
        for (const auto& event : world.TimelineOf("screen"))
            shown += event.fields.value("event", "") == "shown" && event.fields.value("name", "") == "LobbyScreen" ? 1U : 0U;
        return shown;
    }
    // A hidden button counts as not interactable, so the check covers both ways a screen takes a
    // button away.
    static bool Interactable(const engine::Handle<engine::GameObject>& button) {
        return button && button->activeSelf() && button->GetComponent<engine::Button>()->interactable();
    }

    // Declared before the world, so it also outlives the teardown.
    engine::CapturingLogSink log;
    TemplateWorld world;
    RecordingAds* ads = nullptr;
};

struct LobbyCase {
    const char* name;
    std::int32_t cash;
    std::int32_t level;
    const char* levelText;
    const char* cashText;
};

class LobbyTexts : public TemplateScreens, public ::testing::WithParamInterface<LobbyCase> {};

TEST_P(LobbyTexts, ShowTheStoredLevelAndMoneyAndTheNumber) {
    const LobbyCase& c = GetParam();
    Start(c.cash, c.level);
    LobbyScreen& lobby = *Lobby();
    EXPECT_EQ(TextOf(lobby.levelTxt), c.levelText);
    EXPECT_EQ(TextOf(lobby.cashValue), c.cashText);
    EXPECT_EQ(TextOf(lobby.numberValue), "5");
    // 5 + 3 gives 8 and 8 - 7 gives 1. Both stay between 0 and 10, so no win or lose screen gets
    // in the way.
    Press(true, 3);
    EXPECT_EQ(TextOf(lobby.numberValue), "8");
    Press(false, 7);
    EXPECT_EQ(TextOf(lobby.numberValue), "1");
}

// InDebt covers negative money, which the lobby shows with its sign and does not cut to zero.
INSTANTIATE_TEST_SUITE_P(Template, LobbyTexts,
                         ::testing::Values(LobbyCase{"FreshInstall", 0, 0, "LEVEL 0", "0"},
                                           LobbyCase{"Played", 1234, 7, "LEVEL 7", "1234"},
                                           LobbyCase{"InDebt", -150, 2, "LEVEL 2", "-150"}),
                         services_test::CaseName());

// The lobby's row of test buttons: each reaches its advert, review or popup.
struct LobbyTestCase {
    const char* name;
    // A pointer to the lobby method, so one test body serves the whole row of buttons.
    void (LobbyScreen::*operation)();
    std::vector<std::string> calls;
};

class LobbyTests : public TemplateScreens, public ::testing::WithParamInterface<LobbyTestCase> {};

TEST_P(LobbyTests, ReachTheAdvertFacade) {
    Start();
    // Drops the loads and hides made while the scene started, leaving only the calls of the button
    // under test.
    ads->calls.clear();
    (Lobby()->*GetParam().operation)();
    EXPECT_EQ(ads->calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Template, LobbyTests,
    ::testing::Values(LobbyTestCase{"ShowBanner", &LobbyScreen::TestShowBanner, {"DisplayBanner"}},
                      LobbyTestCase{"HideBanner", &LobbyScreen::TestHideBanner, {"HideBanner"}},
                      LobbyTestCase{"ShowCollapsible", &LobbyScreen::TestShowCollapsible, {"DisplayCollapsible"}},
                      LobbyTestCase{"HideCollapsible", &LobbyScreen::TestHideCollapsible, {"HideCollapsible"}},
                      LobbyTestCase{"ShowMrec", &LobbyScreen::TestShowMrec, {"DisplayMRec"}},
                      LobbyTestCase{"HideMrec", &LobbyScreen::TestHideMrec, {"HideMRec"}},
                      LobbyTestCase{"ShowInters", &LobbyScreen::TestShowInters, {"ShowInter:Lobby"}},
                      LobbyTestCase{"ShowReward", &LobbyScreen::TestShowReward, {"ShowReward:Test"}}),
    services_test::CaseName());

struct RewardToastCase {
    const char* name;
    RewardedState answer;
    const char* toast;
};

class LobbyRewardToasts : public TemplateScreens, public ::testing::WithParamInterface<RewardToastCase> {};

TEST_P(LobbyRewardToasts, SayWhatTheVideoGave) {
    Start();
    Lobby()->TestShowReward();
    // The answer is handled inside this call, so the toast is already on the timeline without
    // running a frame.
    ads->AnswerReward(GetParam().answer);
    EXPECT_EQ(Toasts(), (Texts{GetParam().toast}));
}

INSTANTIATE_TEST_SUITE_P(Template, LobbyRewardToasts,
                         ::testing::Values(RewardToastCase{"Completed", RewardedState::Completed, "You have grant succcess"},
                                           RewardToastCase{"Skipped", RewardedState::Skip, "You have skipped the reward video"},
                                           RewardToastCase{"NotAvailable", RewardedState::NotAvailable, "No video available"}),
                         services_test::CaseName());

TEST_F(TemplateScreens, TheLobbysPopupAndRateButtonsShowTheirPopups) {
    Start();
    Lobby()->TestPopup();
    // Gives the popup time to open before it is looked up.
    world.RunMillis(600);
    auto* popup = Showing<ScreenMgr::SimplePopup>("SimplePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->contentMessage->text(), "This is a test popup message");
    EXPECT_FALSE(popup->titleMessage->gameObject().activeSelf());
    Lobby()->TestDialogReview();
    world.RunMillis(600);
    EXPECT_NE(Showing("RateMeDialog"), nullptr);
    // The store's review is launched once a run; after that the native review falls back to the
    // dialog, and a second one shows.
    Lobby()->TestNativeReview();
    world.RunMillis(600);
    EXPECT_EQ(world.sdks.store.recorder().Named("LaunchReviewFlow").size(), 1U);
    Lobby()->TestNativeReview();
    world.RunMillis(600);
    // Still one launch after the second request, which shows that the fallback was taken.
    EXPECT_EQ(world.sdks.store.recorder().Named("LaunchReviewFlow").size(), 1U);
    // Counted by object name over all showing screens, because a lookup by key returns just one of
    // them. One dialog comes from the review dialog button, the other from the fallback.
    std::size_t rateDialogs = 0;
    for (const auto& screen : ScreenMgr::ScreenManager::Instance->showingScreens())
        rateDialogs += screen && screen->gameObject().name() == "RateMeDialog" ? 1U : 0U;
    EXPECT_EQ(rateDialogs, 2U);
}

TEST_F(TemplateScreens, ReachingTenOpensTheWinScreenOnceAndTheLobbyShowsFiveAgain) {
    Start();
    Press(true, 5);
    ASSERT_NE(Win(), nullptr);
    EXPECT_EQ(TextOf(Lobby()->numberValue), "5") << "the newest number stays on screen";
    EXPECT_EQ(world.TimelineOf("screen").size(), 2U);  // the lobby, then the win screen
}

TEST_F(TemplateScreens, AWinPaysItsRewardShowsTheTotalBeforeItAndRaisesTheLevel) {
    Start(100, 0);
    Press(true, 5);
    GameWinScreen& win = *Win();
    // The amount lies somewhere in a range, so it is read once from the screen and the later sums
    // are built from it.
    const std::int32_t reward = win.currentReward;
    EXPECT_GE(reward, GameWinScreen::kMinReward);
    EXPECT_LE(reward, GameWinScreen::kMaxReward);
    EXPECT_EQ(TextOf(win.cashBonus), std::to_string(reward));
    EXPECT_EQ(TextOf(win.cashTotal), "100") << "the total first shows the money before the reward";
    // The reward is stored as soon as the screen opens, while the text above still shows 100.
    // Leaving the screen therefore cannot lose the money.
    EXPECT_EQ(GamePreference::Instance().GetCash(), 100 + reward);
    EXPECT_EQ(GamePreference::Instance().GetLevel(), 1);
    EXPECT_EQ(ads->Count("HideBanner"), 2U);  // the game manager's, then the win screen's
    EXPECT_EQ(ads->mrecPosition, sdk::AdViewPosition::BottomCenter);

    // The press updates the total and hides its button at once; only the interstitial is delayed.
    win.NextGame(*win.wayOut.first);
    EXPECT_EQ(TextOf(win.cashTotal), std::to_string(100 + reward));
    EXPECT_FALSE(win.wayOut.first->activeSelf());
    // 280 ms is just before the 0.3 s wait ends and 320 ms just after it.
    world.RunMillis(280);
    EXPECT_EQ(ads->Count("ShowInter:GameWin"), 0U) << "the interstitial waits 0.3 s";
    world.RunMillis(40);
    ASSERT_EQ(ads->Count("ShowInter:GameWin"), 1U);
    // The reload waits for the interstitial to end. After it the win reference is dead, so the
    // checks below use the new lobby and the reward copied earlier.
    ads->EndInter();
    world.RunMillis(100);
    // The reload: a new lobby shows the new level and the money with the reward.
    ASSERT_NE(Lobby(), nullptr);
    EXPECT_EQ(LobbiesShown(), 2U);
    EXPECT_EQ(TextOf(Lobby()->levelTxt), "LEVEL 1");
    EXPECT_EQ(TextOf(Lobby()->cashValue), std::to_string(100 + reward));
}

// A video's answer with the toasts it causes and whether the reward is paid a second time.
struct DoubleCase {
    const char* name;
    RewardedState answer;
    Texts toasts;
    bool doubled;
};

class WinDouble : public TemplateScreens, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(WinDouble, PaysTheSameRewardOnceMoreOnlyForAWatchedVideo) {
    const DoubleCase& c = GetParam();
    Start(50, 0);
    Press(true, 5);
    GameWinScreen& win = *Win();
    const std::int32_t reward = win.currentReward;
    win.DoubleRewarded(*win.wayOut.second);
    EXPECT_EQ(ads->Count("ShowReward:CashBonus"), 1U);
    // Both buttons stop in the same call that asks for the video, before any frame runs or answer
    // comes.
    EXPECT_FALSE(Interactable(win.wayOut.second));
    EXPECT_FALSE(Interactable(win.wayOut.first)) << "next waits while the video is asked for";
    ads->AnswerReward(c.answer);
    world.RunMillis(20);
    EXPECT_EQ(Toasts(), c.toasts);
    // The first reward was paid when the screen opened, so with a reward r the cash is 50 + r, and
    // 50 + 2r after a watched video.
    EXPECT_EQ(GamePreference::Instance().GetCash(), 50 + (c.doubled ? 2 : 1) * reward);
    if (c.doubled) {
        EXPECT_EQ(TextOf(win.cashTotal), std::to_string(50 + 2 * reward));
        EXPECT_FALSE(win.wayOut.second->activeSelf());
        // Stays off after the video has been answered, because the reload is now on its way.
        EXPECT_FALSE(Interactable(win.wayOut.first));
        world.RunMillis(400);
        EXPECT_EQ(LobbiesShown(), 2U) << "reloaded 0.3 s later";
        EXPECT_EQ(ads->Count("ShowInter:GameWin"), 0U) << "no interstitial after a watched video";
    } else {
        EXPECT_TRUE(Interactable(win.wayOut.second)) << "the button is usable again";
        EXPECT_TRUE(Interactable(win.wayOut.first));
        // Longer than the 0.3 s after which a reload would come, so a single lobby means that none
        // was started.
        world.RunMillis(400);
        EXPECT_EQ(LobbiesShown(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Template, WinDouble,
    ::testing::Values(DoubleCase{"Completed", RewardedState::Completed, {}, true},
                      DoubleCase{"Skipped", RewardedState::Skip, {"You have skipped the reward video"}, false},
                      DoubleCase{"NotAvailable", RewardedState::NotAvailable, {"No video available"}, false}),
    services_test::CaseName());

// Both ways out of the win screen reload the scene; once one has started, the other does nothing,
// whichever comes first and however quickly.
enum class WinPress { Next, Double, AnswerCompleted };
// A series of presses on one win screen, with the interstitials, videos and paid rewards it must
// add up to.
struct ReloadCase {
    const char* name;
    std::vector<WinPress> presses;
    std::size_t interstitials;
    std::size_t videos;
    int rewardsPaid;
};

class WinWaysOut : public TemplateScreens, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(WinWaysOut, StopBothButtonsAsSoonAsEitherStarts) {
    const ReloadCase& c = GetParam();
    Start();
    Press(true, 5);
    GameWinScreen& win = *Win();
    // Copied because the screen may already be gone when the cash is compared: after a watched
    // video the scene reloads within the 400 ms below.
    const std::int32_t reward = win.currentReward;
    // No frame runs between the presses, so the second is stopped by the state the first one set
    // and not by a button that has had time to disappear.
    for (const WinPress press : c.presses) {
        switch (press) {
            case WinPress::Next: win.NextGame(*win.wayOut.first); break;
            case WinPress::Double: win.DoubleRewarded(*win.wayOut.second); break;
            case WinPress::AnswerCompleted: ads->AnswerReward(RewardedState::Completed); break;
        }
    }
    world.RunMillis(400);
    EXPECT_EQ(ads->Count("ShowInter:GameWin"), c.interstitials);
    EXPECT_EQ(ads->Count("ShowReward:CashBonus"), c.videos);
    // The stored cash began at 0, so it is an exact multiple of the reward: 1 for opening the
    // screen, 2 with a watched video.
    EXPECT_EQ(GamePreference::Instance().GetCash(), c.rewardsPaid * reward);
    while (!ads->inters.empty()) ads->EndInter();
    // Time for the reload that an ended interstitial starts; in the video rows it has already
    // happened, and a second one would show up here.
    world.RunMillis(100);
    EXPECT_EQ(LobbiesShown(), 2U) << "exactly one reload";
}

// In the third row Double asks for one video, Next is ignored while it is pending, and the answer
// pays again: no interstitial, one video, two rewards. In the fourth both presses after the answer
// are ignored because the reload has started.
INSTANTIATE_TEST_SUITE_P(
    Template, WinWaysOut,
    ::testing::Values(
        ReloadCase{"NextTwice", {WinPress::Next, WinPress::Next}, 1, 0, 1},
        ReloadCase{"NextThenDouble", {WinPress::Next, WinPress::Double}, 1, 0, 1},
        ReloadCase{"DoubleThenNextWhileTheVideoIsAsked", {WinPress::Double, WinPress::Next, WinPress::AnswerCompleted}, 0, 1, 2},
        ReloadCase{
            "DoubleWatchedThenNext", {WinPress::Double, WinPress::AnswerCompleted, WinPress::Next, WinPress::Double}, 0, 1, 2}),
    services_test::CaseName());

TEST_F(TemplateScreens, RetryGoesThroughTheLoseInterstitialAndSkipRaisesTheLevel) {
    Start(0, 4);
    Press(false, 5);
    GameLoseScreen* lose = Lose();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(ads->Count("DisplayMRec"), 1U);
    lose->RetryGame();
    // The second press comes while the interstitial is held and must not ask for another.
    lose->RetryGame();
    // Asked for within the press itself, with no wait like the one on the win screen.
    EXPECT_EQ(ads->Count("ShowInter:GameLose"), 1U);
    ads->EndInter();
    world.RunMillis(100);
    EXPECT_EQ(LobbiesShown(), 2U);
    EXPECT_EQ(GamePreference::Instance().GetLevel(), 4) << "a retry keeps the level";

    // The new scene starts at 5 again, so five presses down lose once more. The lose screen is
    // fetched anew because the reload destroyed the previous one.
    Press(false, 5);
    lose = Lose();
    ASSERT_NE(lose, nullptr);
    lose->SkipGame(*lose->wayOut.second);
    ads->AnswerReward(RewardedState::Skip);
    EXPECT_EQ(Toasts(), (Texts{"You have skipped the reward video"}));
    EXPECT_TRUE(Interactable(lose->wayOut.second));
    // Accepted because the skipped video gave the way out back; had it stayed busy, there would be
    // no second request to answer.
    lose->SkipGame(*lose->wayOut.second);
    ads->AnswerReward(RewardedState::Completed);
    // The level goes from 4 to 5 when the video is answered, before the reload, so the next lobby
    // can show it.
    EXPECT_EQ(GamePreference::Instance().GetLevel(), 5);
    // 1400 ms falls short of the 1.5 s and 1600 ms passes it.
    world.RunMillis(1400);
    EXPECT_EQ(LobbiesShown(), 2U) << "the reload waits 1.5 s";
    world.RunMillis(200);
    // One lobby from Start, one from the retry and one from the skip.
    EXPECT_EQ(LobbiesShown(), 3U);
    EXPECT_EQ(TextOf(Lobby()->levelTxt), "LEVEL 5");
}

TEST_F(TemplateScreens, TheLoadingScreenFillsItsBarInRealTimeAndStaysUntilHidden) {
    Start();
    // With game time stopped, a bar that used scaled time would stay at 0 and fail the checks
    // below.
    world.engine.time().SetTimeScale(0.0f);
    UIManager::Instance->OpenLoadingIngameScreen();
    world.RunMillis(40);
    LoadingIngameScreen* loading = Showing<LoadingIngameScreen>("LoadingIngameScreen");
    ASSERT_NE(loading, nullptr);
    // Accepts 0 to 0.1, since the bar has only just begun to fill after 40 ms.
    EXPECT_NEAR(loading->value(), 0.05f, 0.05f);
    world.RunMillis(300);
    EXPECT_GT(loading->value(), 0.3f);
    EXPECT_LT(loading->value(), 1.0f);
    // The bar is part full at 340 ms and must be full at 740 ms, so the fill time is bounded
    // without being fixed exactly.
    world.RunMillis(400);
    EXPECT_FLOAT_EQ(loading->value(), 1.0f);
    // The slider is checked as well as the value, so a bar that counts but is not drawn does not
    // pass.
    EXPECT_FLOAT_EQ(loading->loadingSlider->value(), 1.0f);
    // A full bar must not close the screen: the code that opened it decides when it goes.
    world.RunMillis(1000);
    EXPECT_NE(Showing("LoadingIngameScreen"), nullptr) << "it stays until hidden";
    UIManager::Instance->HideLoadingIngameScreen();
    world.RunMillis(100);
    EXPECT_EQ(Showing("LoadingIngameScreen"), nullptr);
}

}  // namespace
}  // namespace template_test
