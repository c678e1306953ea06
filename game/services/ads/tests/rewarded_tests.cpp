/*
 * Checks that a rewarded request answers its caller exactly once with the right RewardedState, and
 * that the events agree with that answer. The grant of the reward and the close of the advert
 * arrive separately and in either order, so after a close the manager keeps checking for a grant
 * for about two seconds before it answers Skip. The showing flag spans the whole request,
 * including those checks and the caller's action, and a second request made meanwhile is turned
 * away.
 */
#include <optional>
#include <string>
#include <vector>

#include "game/services/ads/rewarded_ad_manager.h"
#include "game/services/ads/tests/ads_test_world.h"

namespace ads_test {
namespace {

using MainGame::Services::AdsService::Manager::RewardedAdManager;
using MainGame::Services::AdsService::Manager::RewardedState;
using sdk::RewardTiming;

// Takes milliseconds and scripts microseconds, so 1500 becomes 1,500,000. With AfterHidden the
// reward delay counts from the close, not from the start of the show.
WorldOptions RewardedWith(RewardTiming reward, std::int64_t rewardAfterMs, std::int64_t closeAfterMs = 1000) {
    WorldOptions options;
    options.mediation = QuickMediation();
    sdk::FullScreenShowStep show;
    show.closeAfterMicros = closeAfterMs * 1000;
    show.reward = reward;
    show.rewardAfterMicros = rewardAfterMs * 1000;
    options.mediation.units["*"].show = sdk::ScriptedSequence(show);
    return options;
}

struct GrantCase {
    const char* name;
    RewardTiming reward;
    std::int64_t rewardAfterMs;
    RewardedState state;
    std::vector<std::string> events;
};

class RewardGrant : public AdsTest, public ::testing::WithParamInterface<GrantCase> {};

// The checks end about 2 s after the close, so a grant at 1500 ms still gives Completed and one at
// 2500 ms comes too late and gives Skip. The run of 6 s goes past that late grant, and the
// one-element list shows that it does not produce a second answer.
TEST_P(RewardGrant, TheStateFollowsTheGrantWithinTheChecksAfterTheClose) {
    const GrantCase& c = GetParam();
    World& w = Start(RewardedWith(c.reward, c.rewardAfterMs));
    w.ads().LoadReward();
    w.RunMillis(300);
    ASSERT_TRUE(w.ads().IsAvailableRewarded());
    const std::size_t from = w.EventCount();
    std::vector<RewardedState> states;
    w.ads().ShowReward("FigureOffer", [&](RewardedState state) { states.push_back(state); });
    EXPECT_TRUE(RewardedAdManager::Instance().IsShowingAds());
    w.RunMillis(6000);
    EXPECT_EQ(states, std::vector<RewardedState>{c.state});
    EXPECT_FALSE(RewardedAdManager::Instance().IsShowingAds());
    std::vector<std::string> names;
    // Other events, such as the impression, are left out, and so is rewarded_ready, which belongs
    // to the reload and not to this request.
    for (const std::string& name : w.EventNames(from))
        if (name.rfind("rewarded_", 0) == 0 && name != "rewarded_ready") names.push_back(name);
    EXPECT_EQ(names, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Timings, RewardGrant,
    ::testing::Values(
        GrantCase{"BeforeTheClose", RewardTiming::BeforeHidden, 200, RewardedState::Completed,
                  {"rewarded_click_to_show", "rewarded_show", "rewarded_complete"}},
        GrantCase{"OneAndAHalfSecondsAfterTheClose", RewardTiming::AfterHidden, 1500, RewardedState::Completed,
                  {"rewarded_click_to_show", "rewarded_show", "rewarded_complete"}},
        GrantCase{"AfterTheLastCheck", RewardTiming::AfterHidden, 2500, RewardedState::Skip,
                  {"rewarded_click_to_show", "rewarded_show", "rewarded_skip"}},
        GrantCase{"Never", RewardTiming::None, 0, RewardedState::Skip,
                  {"rewarded_click_to_show", "rewarded_show", "rewarded_skip"}}),
    CaseName{});

TEST_F(AdsTest, TheFlagIsStillSetWhileTheCallersActionRuns) {
    World& w = Start(RewardedWith(RewardTiming::BeforeHidden, 0));
    w.ads().LoadReward();
    w.RunMillis(300);
    std::optional<bool> showingDuringAction;
    w.ads().ShowReward("LockOffer", [&](RewardedState) { showingDuringAction = RewardedAdManager::Instance().IsShowingAds(); });
    w.RunMillis(2000);
    // An optional without a value does not equal true, so this also fails if the action was never
    // called.
    EXPECT_EQ(showingDuringAction, true);
    EXPECT_FALSE(RewardedAdManager::Instance().IsShowingAds());
    // A request without an action clears it just the same.
    w.RunMillis(300);
    w.ads().ShowReward("LockOffer", {});
    w.RunMillis(2000);
    EXPECT_FALSE(RewardedAdManager::Instance().IsShowingAds());
}

struct UnavailableCase {
    const char* name;
    bool online;
    bool loaded;
    const char* reason;
};

class RewardedUnavailable : public AdsTest, public ::testing::WithParamInterface<UnavailableCase> {};

// The load is made while still online, and the connection is cut afterwards. The offline row thus
// has a ready unit and is refused all the same, which shows that the connection is checked apart
// from readiness.
TEST_P(RewardedUnavailable, AnswersAtOnceAndSaysWhy) {
    const UnavailableCase& c = GetParam();
    World& w = Start();
    if (c.loaded) {
        w.ads().LoadReward();
        w.RunMillis(300);
    }
    if (!c.online) w.engine.SetInternetReachability(engine::NetworkReachability::NotReachable);
    const std::size_t loads = w.sdks.mediation.recorder().Named("Load").size();
    std::vector<RewardedState> states;
    w.ads().ShowReward("BuyItem", [&](RewardedState state) { states.push_back(state); });
    EXPECT_EQ(states, std::vector<RewardedState>{RewardedState::NotAvailable});
    EXPECT_FALSE(RewardedAdManager::Instance().IsShowingAds());
    const sdk::SentAnalyticsEvent* notReady = w.LastEvent("rewarded_not_ready");
    ASSERT_NE(notReady, nullptr);
    EXPECT_EQ(notReady->parameters->at(1), sdk::EventParameter::Text("reason", c.reason));
    // With nothing ready a load of the first unit starts (when a unit is ready it stays loaded).
    EXPECT_EQ(w.sdks.mediation.recorder().Named("Load").size(), loads + (c.loaded ? 0U : 1U));
}

INSTANTIATE_TEST_SUITE_P(Reasons, RewardedUnavailable,
                         ::testing::Values(UnavailableCase{"OfflineWithAReadyUnit", false, true, "NoInternet"},
                                           UnavailableCase{"OnlineWithNothingReady", true, false, "NoFills"}),
                         CaseName{});

// Unlike the other refusals, this one does not even send rewarded_not_ready, so the event count
// must not move.
TEST_F(AdsTest, ASwitchedOffRewardedAdvertAnswersNotAvailableWithoutEvents) {
    WorldOptions options;
    options.remote["rewarded_enabled"] = "false";
    World& w = Start(std::move(options));
    const std::size_t from = w.EventCount();
    std::vector<RewardedState> states;
    w.ads().ShowReward("BuyItem", [&](RewardedState state) { states.push_back(state); });
    EXPECT_EQ(states, std::vector<RewardedState>{RewardedState::NotAvailable});
    EXPECT_EQ(w.EventCount(), from);
}

TEST_F(AdsTest, ARequestWhileAnotherIsUnderWayIsNotAvailableAndLeavesTheOtherAlone) {
    World& w = Start(RewardedWith(RewardTiming::BeforeHidden, 100));
    w.ads().LoadReward();
    w.RunMillis(300);
    std::vector<std::string> answers;
    w.ads().ShowReward("FigureOffer", [&](RewardedState s) { answers.push_back("first:" + std::string(NameOf(s))); });
    // At 500 ms the first advert has its grant but closes only at about 1 s, so its answer is
    // still pending. The second request is answered at once and must not replace the stored
    // callback or the type, which the completion event reads later.
    w.RunMillis(500);
    w.ads().ShowReward("MoneyOffer", [&](RewardedState s) { answers.push_back("second:" + std::string(NameOf(s))); });
    EXPECT_EQ(answers, std::vector<std::string>{"second:NotAvailable"});
    w.RunMillis(3000);
    EXPECT_EQ(answers, (std::vector<std::string>{"second:NotAvailable", "first:Completed"}));
    EXPECT_EQ(w.LastEvent("rewarded_complete")->parameters->at(0), sdk::EventParameter::Text("type", "FigureOffer"));
}

TEST_F(AdsTest, ALateGrantOfAnOldAdvertNeverAnswersANewerRequest) {
    WorldOptions options = RewardedWith(RewardTiming::AfterHidden, 2600, 500);
    sdk::FullScreenShowStep never = options.mediation.units["*"].show.first();
    // The second advert grants nothing itself and stays up for 3 s, from about 2.7 s on. The old
    // grant at about 3.2 s therefore lands while it is on screen, and a Completed answer could
    // come only from that stray grant.
    never.reward = RewardTiming::None;
    never.closeAfterMicros = 3'000'000;
    // The right-hand side is built first, so first() still reads the old one-step script before
    // the assignment replaces it.
    options.mediation.units["*"].show =
        sdk::ScriptedSequence(std::vector<sdk::FullScreenShowStep>{options.mediation.units["*"].show.first(), never});
    World& w = Start(std::move(options));
    w.ads().LoadReward();
    w.RunMillis(300);
    std::vector<std::string> answers;
    w.ads().ShowReward("FigureOffer", [&](RewardedState s) { answers.push_back("old:" + std::string(NameOf(s))); });
    // Closed at about 0.6 s, skipped at about 2.6 s; its grant comes at about 3.2 s.
    w.RunMillis(2700);
    ASSERT_EQ(answers, std::vector<std::string>{"old:Skip"});
    ASSERT_TRUE(w.ads().IsAvailableRewarded());
    w.ads().ShowReward("MoneyOffer", [&](RewardedState s) { answers.push_back("new:" + std::string(NameOf(s))); });
    // Covers the close of the second advert at about 3 s into this run, and the 2 s of checks that
    // follow it.
    w.RunMillis(8000);
    EXPECT_EQ(answers, (std::vector<std::string>{"old:Skip", "new:Skip"}));
}

// A failed display is NotAvailable and not Skip, because the player never saw an advert to leave
// early. It gives a single answer, and a new unit is ready within the same 500 ms.
TEST_F(AdsTest, ADisplayFailureAnswersNotAvailableAndReloads) {
    WorldOptions options;
    options.mediation = QuickMediation();
    sdk::FullScreenShowStep fails;
    fails.fail = "AdDisplayFailed";
    options.mediation.units["*"].show = sdk::ScriptedSequence(fails);
    World& w = Start(std::move(options));
    w.ads().LoadReward();
    w.RunMillis(300);
    std::vector<RewardedState> states;
    w.ads().ShowReward("BuyItem", [&](RewardedState state) { states.push_back(state); });
    w.RunMillis(500);
    EXPECT_EQ(states, std::vector<RewardedState>{RewardedState::NotAvailable});
    const sdk::SentAnalyticsEvent* failed = w.LastEvent("rewarded_show_fail");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(*failed->parameters, (std::vector<sdk::EventParameter>{sdk::EventParameter::Text("error", "AdDisplayFailed"),
                                                                     sdk::EventParameter::Text("ads_network", "AppLovin")}));
    EXPECT_TRUE(w.ads().IsAvailableRewarded()) << "reloaded";
}

}  // namespace
}  // namespace ads_test
