/*
 * Runs interstitial requests through the ads service and checks whether an advert shows, which
 * events go out and how often the caller's continuation runs. Each test starts a World, makes
 * requests through w.ads() or on the manager singleton, and advances time with RunMillis so that
 * loads, shows and closes can complete. The stored time of the last close, the ready unit and the
 * retry counter carry over from one step to the next, so the order of calls inside a test matters.
 */
#include <string>
#include <vector>

#include "game/core/preference_service.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/rewarded_ad_manager.h"
#include "game/services/ads/tests/ads_test_world.h"

namespace ads_test {
namespace {

using MainGame::Services::PreferenceService;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::RewardedAdManager;
using sdk::EventParameter;

InterstitialAdManager& Inters() { return InterstitialAdManager::Instance(); }

// Gives the load 300 ms and then insists on a ready unit, so that a later refusal cannot come from
// a missing load. A fatal gtest assertion needs a function that returns void, and on failure it
// leaves this helper, not the test that called it.
void LoadAndWait(World& w) {
    w.ads().LoadInters();
    w.RunMillis(300);
    ASSERT_TRUE(Inters().ReadyAdUnitId().has_value());
}

struct IntervalCase {
    const char* name;
    std::int64_t secondsSinceClose;
    bool shows;
};

class IntervalGate : public AdsTest, public ::testing::WithParamInterface<IntervalCase> {};

// With ads_interval at 30 a gap of 30 s is refused and 31 s passes, so the comparison is strictly
// greater. A refused request runs its continuation inside the call, while an accepted one holds it
// back until the advert closes; after the final wait the count is 1 either way.
TEST_P(IntervalGate, ANormalRequestWaitsMoreThanTheInterval) {
    WorldOptions options;
    options.remote["ads_interval"] = "30";
    World& w = Start(std::move(options));
    LoadAndWait(w);
    // Set after the load, because the 300 ms spent loading could cross a second boundary and turn
    // a gap of 30 into 31.
    PreferenceService::Instance().SetLastTimeShowInters(w.UnixNow() - GetParam().secondsSinceClose);
    int continued = 0;
    w.ads().ShowInter("CloseSetting", [&] { ++continued; });
    EXPECT_EQ(Inters().IsShowingAds(), GetParam().shows);
    EXPECT_EQ(continued, GetParam().shows ? 0 : 1);
    EXPECT_EQ(w.CountOf("inters_can_show"), GetParam().shows ? 1U : 0U);
    w.RunMillis(5000);
    EXPECT_EQ(continued, 1);
}

INSTANTIATE_TEST_SUITE_P(Gaps, IntervalGate,
                         ::testing::Values(IntervalCase{"EqualToTheInterval", 30, false},
                                           IntervalCase{"OneSecondMore", 31, true}),
                         CaseName{});

TEST_F(AdsTest, AShownInterstitialReportsItsStepsAndCountsItsClose) {
    World& w = Start();
    LoadAndWait(w);
    const std::size_t from = w.EventCount();
    const std::size_t attributionFrom = w.sdks.attribution.sentEvents().size();
    int continued = 0;
    w.ads().ShowInter("ShowInter", [&] { ++continued; });
    w.RunMillis(500);
    EXPECT_TRUE(w.engine.applicationPaused());
    EXPECT_TRUE(w.sdks.mediation.ClickFullScreen());
    w.RunMillis(4000);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Inters().IsShowingAds());
    EXPECT_FALSE(w.engine.applicationPaused());
    std::vector<std::string> names = w.EventNames(from);
    // The close starts a reload, whose ready event is not a step of this show, so it is removed
    // before the exact order is compared.
    std::erase(names, "inters_ready");
    EXPECT_EQ(names, (std::vector<std::string>{"inters_can_show", "inters_show", "ad_impression", "inters_click",
                                               "inters_close"}));
    EXPECT_EQ(*w.LastEvent("inters_click")->parameters,
              (std::vector<EventParameter>{EventParameter::Text("source", "ShowInter"),
                                           EventParameter::Text("ads_network", "AppLovin")}));
    std::vector<std::string> attribution = w.AttributionNames(attributionFrom);
    std::erase(attribution, "af_inters_api_called");
    EXPECT_EQ(attribution, (std::vector<std::string>{"af_inters_ad_eligible", "af_inters_displayed",
                                                     "af_inters_displayed_1_times"}));
    // The clock has moved 4.5 s since the request, so a time stored at the request would be at
    // least 4 whole seconds old and fail this bound of 3.
    EXPECT_GE(PreferenceService::Instance().GetLastTimeShowInters(), w.UnixNow() - 3) << "set at the close";
}

TEST_F(AdsTest, TheCountOfDisplaysStopsAtTwenty) {
    WorldOptions options;
    // The gap must exceed the interval, so even with 0 a whole second has to pass after a close
    // before the next request is accepted.
    options.remote["ads_interval"] = "0";
    World& w = Start(std::move(options));
    // Brings the stored count to 19. The first show makes it 20 and is reported under that number;
    // the second still sends inters_show but leaves the count alone.
    for (int i = 0; i < 19; ++i) PreferenceService::Instance().IncreaseInterShow();
    for (int shown = 0; shown < 2; ++shown) {
        LoadAndWait(w);
        w.RunMillis(1100);  // the interval counts whole seconds
        w.ads().ShowInter("Lobby", {});
        w.RunMillis(4000);
    }
    EXPECT_EQ(w.CountOf("inters_show"), 2U);
    EXPECT_EQ(PreferenceService::Instance().GetCountInterShow(), 20);
    const std::vector<std::string> attribution = w.AttributionNames();
    EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "af_inters_displayed_20_times"), 1);
    EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "af_inters_displayed_21_times"), 0);
}

struct FpsCase {
    const char* name;
    const char* minFps;
    bool shows;
};

class FrameRateGate : public AdsTest, public ::testing::WithParamInterface<FpsCase> {};

// Nothing in the test sets a frame rate, so both rows rest on the value the world starts with: a
// floor of 0 lets it through and a floor of 60 refuses it.
TEST_P(FrameRateGate, TheFloorIsComparedWithTheStoredFrameRate) {
    WorldOptions options;
    options.remote["min_fps_inters"] = GetParam().minFps;
    World& w = Start(std::move(options));
    LoadAndWait(w);
    int continued = 0;
    w.ads().ShowInter("Lobby", [&] { ++continued; });
    EXPECT_EQ(Inters().IsShowingAds(), GetParam().shows);
    EXPECT_EQ(continued, GetParam().shows ? 0 : 1);
    if (!GetParam().shows) {
        EXPECT_EQ(w.LastEvent("inters_not_ready")->parameters->at(1), EventParameter::Text("reason", "LowFPS"));
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, FrameRateGate,
                         ::testing::Values(FpsCase{"Zero", "0", true}, FpsCase{"Sixty", "60", false}),
                         CaseName{});

struct NotReadyCase {
    const char* name;
    bool online;
    const char* reason;
};

class NothingReady : public AdsTest, public ::testing::WithParamInterface<NotReadyCase> {};

// No load is made beforehand and no time is advanced, so the checks see what the call itself does:
// it runs the continuation, reports the reason and asks for one load, even when offline.
TEST_P(NothingReady, TheCallerGoesOnAtOnceAndALoadStarts) {
    World& w = Start();
    if (!GetParam().online) w.engine.SetInternetReachability(engine::NetworkReachability::NotReachable);
    int continued = 0;
    w.ads().ShowInter("Lobby", [&] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(w.sdks.mediation.recorder().Named("Load").size(), 1U);
    EXPECT_EQ(*w.LastEvent("inters_not_ready")->parameters,
              (std::vector<EventParameter>{EventParameter::Text("source", "Lobby"),
                                           EventParameter::Text("reason", GetParam().reason)}));
}

INSTANTIATE_TEST_SUITE_P(Reasons, NothingReady,
                         ::testing::Values(NotReadyCase{"Online", true, "NoFills"},
                                           NotReadyCase{"Offline", false, "NoInternet"}),
                         CaseName{});

TEST_F(AdsTest, ARequestRefusedWhileAnotherShowsRunsItsOwnContinuationAndLeavesTheOther) {
    World& w = Start();
    LoadAndWait(w);
    std::vector<std::string> continued;
    w.ads().ShowInter("Lobby", [&] { continued.push_back("first"); });
    w.RunMillis(300);
    // Clears the stored close time, so the interval cannot be what refuses the second request; the
    // advert already on screen has to be the cause.
    PreferenceService::Instance().SetLastTimeShowInters(0);
    w.ads().ShowInter("CloseCollection", [&] { continued.push_back("second"); });
    EXPECT_EQ(continued, std::vector<std::string>{"second"});
    EXPECT_EQ(Inters().currentIntersSource(), "Lobby");
    w.RunMillis(4000);
    EXPECT_EQ(continued, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(w.LastEvent("inters_close")->parameters->at(0), EventParameter::Text("source", "Lobby"));
}

TEST_F(AdsTest, ADisplayFailureEndsTheRequestWithoutCountingAClose) {
    WorldOptions options;
    // QuickMediation() replaces the whole mediation setup, so the failing show step has to be put
    // in afterwards or it would be lost.
    options.mediation = QuickMediation();
    sdk::FullScreenShowStep fails;
    fails.fail = "AdDisplayFailed";
    options.mediation.units["*"].show = sdk::ScriptedSequence(fails);
    World& w = Start(std::move(options));
    LoadAndWait(w);
    int continued = 0;
    w.ads().ShowInter("Lobby", [&] { ++continued; });
    w.RunMillis(500);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Inters().IsShowingAds());
    EXPECT_EQ(PreferenceService::Instance().GetLastTimeShowInters(), 0);
    EXPECT_EQ(*w.LastEvent("inters_show_fail")->parameters,
              (std::vector<EventParameter>{EventParameter::Text("source", "Lobby"),
                                           EventParameter::Text("ads_network", "AppLovin"),
                                           EventParameter::Text("error", "AdDisplayFailed")}));
    EXPECT_TRUE(Inters().ReadyAdUnitId().has_value()) << "reloaded";
}

// ---------------------------------------------------------------- return to the application

TEST_F(AdsTest, TheResumePathIgnoresTheIntervalAndWaitsHalfASecond) {
    World& w = Start();
    LoadAndWait(w);
    w.ads().ShowInter("Lobby", {});
    w.RunMillis(4000);
    LoadAndWait(w);
    int continued = 0;
    Inters().ShowInterstitial("Resume", [&] { ++continued; }, true);
    // The two checks bracket the half second: nothing at 460 ms, on screen at 540 ms.
    w.RunMillis(460);
    EXPECT_FALSE(Inters().IsShowingAds());
    w.RunMillis(80);
    EXPECT_TRUE(Inters().IsShowingAds());
    w.RunMillis(4000);
    EXPECT_EQ(continued, 1);
}

TEST_F(AdsTest, AResumeRequestEndsWithoutItsContinuationWhenOneShowsOrWhenSuppressed) {
    // A resume request that meets a showing interstitial or the suppress flag is dropped without
    // running its continuation, unlike a normal refused request, which runs it at once. A caller
    // cannot rely on the continuation in these two cases.
    World& w = Start();
    LoadAndWait(w);
    int continued = 0;
    w.ads().ShowInter("Lobby", {});
    w.RunMillis(300);
    Inters().ShowInterstitial("Resume", [&] { ++continued; }, true);
    w.RunMillis(4000);
    EXPECT_EQ(continued, 0);

    LoadAndWait(w);
    w.ads().DontShowResumeAds();
    Inters().ShowInterstitial("Resume", [&] { ++continued; }, true);
    w.RunMillis(1000);
    EXPECT_EQ(continued, 0);
    // The flag works once: the suppressed request clears it, and the next resume request shows its
    // advert.
    EXPECT_FALSE(Inters().DontShowResumeAds);
    Inters().ShowInterstitial("Resume", [&] { ++continued; }, true);
    w.RunMillis(4000);
    EXPECT_EQ(continued, 1);
}

TEST_F(AdsTest, ABannerTappedDuringTheResumeWaitGivesWayWithoutEvents) {
    World& w = Start();
    LoadAndWait(w);
    const std::size_t from = w.EventCount();
    int continued = 0;
    Inters().ShowInterstitial("Resume", [&] { ++continued; }, true);
    w.RunMillis(200);
    // The tap falls 200 ms into the half-second wait, so the flag has to be read after the wait
    // and not just at the request. Handling it clears the flag, so one tap excuses one return.
    AdService::isBannerClick = true;
    w.RunMillis(400);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(AdService::isBannerClick);
    EXPECT_EQ(w.EventCount(), from);
}

TEST_F(AdsTest, TheGatesAreCheckedAgainAfterTheResumeWait) {
    World& w = Start();
    LoadAndWait(w);
    w.ads().LoadReward();
    w.RunMillis(300);
    int continued = 0;
    Inters().ShowInterstitial("Resume", [&] { ++continued; }, true);
    w.RunMillis(100);
    // The rewarded advert starts 100 ms into the wait, after the resume request was accepted. The
    // check at the end of the wait finds it and gives up, but here the continuation does run,
    // unlike when an interstitial is already showing at the request.
    w.ads().ShowReward("BuyItem", {});
    ASSERT_TRUE(RewardedAdManager::Instance().IsShowingAds());
    w.RunMillis(500);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Inters().IsShowingAds());
    EXPECT_EQ(w.CountOf("inters_can_show"), 0U);
}

// ---------------------------------------------------------------- the waterfall

WorldOptions FailingUnits(const char* units) {
    // Takes the unit list as raw JSON text and makes the loads of its units fail. The script has a
    // single step that answers repeatedly: the back-off test below gets 12 failures from it.
    WorldOptions options;
    options.remote["list_interstitial_id"] = units;
    options.mediation = QuickMediation();
    options.mediation.units["*"].load =
        sdk::ScriptedSequence(sdk::MediationLoadStep{0, false, sdk::MediationErrorCode::NoFill, "no fill", "AppLovin"});
    return options;
}

// A pass tries the three units in list order and counts as one failure. Waits of 2, 4 and 8 s put
// the passes at about 0, 2, 6 and 14 s, so the loads add up to 3, 6, 9 and 12. The checkpoints sit
// shortly before and after each start, with slack for the loads themselves.
TEST_F(AdsTest, AFailedPassWaitsTwoFourEightSecondsBeforeTheNext) {
    World& w = Start(FailingUnits(R"(["i1", "i2", "i3"])"));
    w.ads().LoadInters();
    auto loads = [&] { return w.sdks.mediation.recorder().Named("Load").size(); };
    // Checkpoints in milliseconds since the first load, and the loads made by then.
    const std::vector<std::pair<std::int64_t, std::size_t>> checkpoints{
        {200, 3}, {1900, 3}, {2300, 6}, {6000, 6}, {6600, 9}, {14000, 9}, {14500, 12}};
    std::int64_t elapsed = 0;
    for (const auto& [at, expected] : checkpoints) {
        w.RunMillis(at - elapsed);
        elapsed = at;
        EXPECT_EQ(loads(), expected) << "at " << at << " ms";
    }
    const auto calls = w.sdks.mediation.recorder().Named("Load");
    EXPECT_EQ(calls[0].arguments["unit"], "i1");
    EXPECT_EQ(calls[2].arguments["unit"], "i3");
    EXPECT_EQ(calls[3].arguments["unit"], "i1");
    EXPECT_EQ(w.CountOf("inters_load_fail"), 4U) << "one per failed pass";
    EXPECT_EQ(Inters().retryAttempt(), 4);
}

TEST_F(AdsTest, ASuccessfulLoadStartsTheBackOffAgain) {
    WorldOptions options = FailingUnits(R"(["i1"])");
    options.mediation.units["*"].load = sdk::ScriptedSequence(std::vector<sdk::MediationLoadStep>{
        {0, false, sdk::MediationErrorCode::NoFill, "", "AppLovin"},
        {0, false, sdk::MediationErrorCode::NoFill, "", "AppLovin"},
        {0, true, sdk::MediationErrorCode::NoFill, "", "AppLovin"},
        {0, false, sdk::MediationErrorCode::NoFill, "", "AppLovin"}});
    World& w = Start(std::move(options));
    w.ads().LoadInters();
    w.RunMillis(7000);  // fails, 2 s, fails, 4 s, loads
    EXPECT_EQ(Inters().retryAttempt(), 0);
    w.ads().ShowInter("Lobby", {});
    w.RunMillis(4000);  // closed: the reload fails and waits 2 s again, not 8
    EXPECT_EQ(Inters().retryAttempt(), 1);
    // Taken during the wait after the failed reload. A wait of 8 s could not end within the next
    // 2100 ms, so the one extra load proves that the earlier success reset the back-off to 2 s.
    const std::size_t before = w.sdks.mediation.recorder().Named("Load").size();
    w.RunMillis(2100);
    EXPECT_EQ(w.sdks.mediation.recorder().Named("Load").size(), before + 1);
}

TEST_F(AdsTest, OneChainOfLoadsAtATime) {
    World& w = Start(FailingUnits(R"(["i1", "i2"])"));
    w.ads().LoadInters();
    w.RunMillis(500);
    // During the back-off, a load asked for starts the pass at once, in place of the waiting one.
    w.ads().LoadInters();
    // Asked while the pass just started is still loading, so it adds nothing: two passes of two
    // units give 4 loads, not 6.
    w.ads().LoadInters();
    w.RunMillis(200);
    EXPECT_EQ(w.sdks.mediation.recorder().Named("Load").size(), 4U);
    w.RunMillis(3700);  // 4 s after the second pass failed: one more pass, not two
    // The first pass had a retry due 2 s after its failure, which falls inside this stretch. A
    // count still at 4 shows that the requested pass cancelled it.
    EXPECT_EQ(w.sdks.mediation.recorder().Named("Load").size(), 4U);
    w.RunMillis(500);
    EXPECT_EQ(w.sdks.mediation.recorder().Named("Load").size(), 6U);
}

struct UnitListCase {
    const char* name;
    const char* list;
};

class BadUnitList : public AdsTest, public ::testing::WithParamInterface<UnitListCase> {};

// Covers an empty array, JSON cut short and an array of numbers. All three leave the unit list
// empty and log an error, and requests with nothing to load still answer their callers exactly
// once.
TEST_P(BadUnitList, IsAnErrorLineAndNoUnitsNeverAnIndexPastTheEnd) {
    WorldOptions options;
    options.remote["list_interstitial_id"] = GetParam().list;
    options.remote["list_rewarded_id"] = GetParam().list;
    World& w = Start(std::move(options));
    w.ads().LoadInters();
    w.ads().LoadReward();
    int continued = 0;
    w.ads().ShowInter("Lobby", [&] { ++continued; });
    std::vector<MainGame::Services::AdsService::Manager::RewardedState> states;
    w.ads().ShowReward("BuyItem", [&](auto state) { states.push_back(state); });
    w.RunMillis(500);
    EXPECT_TRUE(Inters().AdUnitIds().empty());
    EXPECT_TRUE(w.sdks.mediation.recorder().Named("Load").empty());
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(states.size(), 1U);
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "list_interstitial_id"));
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "list_rewarded_id"));
}

INSTANTIATE_TEST_SUITE_P(Lists, BadUnitList,
                         ::testing::Values(UnitListCase{"Empty", "[]"}, UnitListCase{"NotJson", "[\"a\","},
                                           UnitListCase{"NotTexts", "[1, 2]"}),
                         CaseName{});

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// Records, at each return to the application, whether the interstitial still counts as on screen.
class ReturnWatcher final : public engine::Component {
public:
    using engine::Component::Component;
    void OnApplicationPause(bool paused) override {
        if (!paused) showingAtReturn.push_back(InterstitialAdManager::Instance().IsShowingAds());
    }
    std::vector<bool> showingAtReturn;
};

struct ReturnOrderCase {
    const char* name;
    sdk::ResumeOrder order;
    bool showingAtReturn;
};

class ReturnOrder : public AdsTest, public ::testing::WithParamInterface<ReturnOrderCase> {};

// The resume adverts ask, on return, whether a full-screen advert is showing: with the order the
// game relies on, the return an interstitial's close causes still sees it on screen.
TEST_P(ReturnOrder, TheCloseOfAnInterstitialReturnsToTheGameInTheScriptedOrder) {
    WorldOptions options;
    options.mediation = QuickMediation();
    options.mediation.resumeOrder = GetParam().order;
    World& w = Start(std::move(options));
    auto& watcher = w.engine.CreateGameObject("Watcher").AddComponent<ReturnWatcher>();
    LoadAndWait(w);
    w.ads().ShowInter("Lobby", {});
    w.RunMillis(500);
    EXPECT_TRUE(w.engine.applicationPaused());
    w.RunMillis(4000);
    EXPECT_FALSE(w.engine.applicationPaused());
    // The length is checked as well as the value: one advert gives one return. The braces matter,
    // since parentheses would read the bool as a size and build a different vector.
    EXPECT_EQ(watcher.showingAtReturn, std::vector<bool>{GetParam().showingAtReturn});
}

INSTANTIATE_TEST_SUITE_P(Orders, ReturnOrder,
                         ::testing::Values(ReturnOrderCase{"ResumeThenHidden", sdk::ResumeOrder::ResumeThenHidden, true},
                                           ReturnOrderCase{"HiddenThenResume", sdk::ResumeOrder::HiddenThenResume, false}),
                         CaseName{});

}  // namespace
}  // namespace ads_test
