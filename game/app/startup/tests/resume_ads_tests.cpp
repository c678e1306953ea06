/*
 * Checks when a return to the running game shows an advert and what state that return leaves
 * behind. The tests build a StartupWorld from scripted server values, run the start-up until the
 * game scene is on, raise the level and then cause a return through the engine's pause switch, a
 * direct OnResume call or the closing of an advert. The advert follows about half a second after
 * the return, so frames have to run before the SDK recorders are read. Outcomes are judged by
 * recorded SDK calls together with the manager's isShow mark and the advert services' shared
 * flags.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/kernel/log.h"
#include "game/app/startup/loading_screen.h"
#include "game/app/startup/resume_ads_manager.h"
#include "game/app/startup/tests/startup_test_world.h"
#include "game/core/preference_service.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/open_ads_manager.h"

namespace startup_test {
namespace {

using MainGame::ResumeAdsManager;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::OpenAdsManager;
using nlohmann::json;

// Start-up without a cold-start advert (the switch is off), quick services, adverts that stay on
// screen for 3 s; `remote` adds server values.
json ResumeScripts(const json& remote = json::object()) {
    json values = {{"show_open_ads", false}, {"ads_interval", 0}, {"min_fps_inters", 0}};
    // Merged after the defaults, so a test's value wins: passing show_open_ads as true replaces
    // the false above.
    values.update(remote);
    return json{
        {"analytics", {{"dependencyCheck", {{"latencyMs", 0}}}, {"setDefaults", {{"latencyMs", 0}}},
                       {"fetchAndActivate", {{"latencyMs", 0}}}, {"serverValues", values}}},
        {"mediation", {{"initialise", {{"latencyMs", 0}}}}},
        {"admob", {{"consent", {{"latencyMs", 0}}}}},
    };
}

// Counts calls, not adverts seen: a show that fails still adds one, and so does a cold-start
// advert.
std::size_t AppOpenShows(const StartupWorld& world) { return world.sdks.admob.recorder().Named("ShowAppOpenAd").size(); }
std::size_t InterstitialShows(const StartupWorld& world) {
    std::size_t shows = 0;
    for (const auto& call : world.sdks.mediation.recorder().Named("Show"))
        shows += call.arguments.value("format", "") == "interstitial" ? 1U : 0U;
    // Other formats go through the same "Show" call; one without a format reads as "" and adds
    // nothing.
    return shows;
}

// Start-up done, the game scene on, the everyday adverts and our app-open advert loaded.
void StartGame(StartupWorld& world) {
    // ASSERT_TRUE needs a function returning void, which is why the moments are checked here and
    // not handed back.
    ASSERT_TRUE(RunStartUp(world, 5000).loadingEnd);
    world.RunMillis(1500);
}

// Five frames in the background. No frame runs after the return itself, so the caller must run
// some before it checks anything.
void LeaveAndReturn(StartupWorld& world) {
    world.engine.SetApplicationPaused(true);
    world.RunMillis(100);
    world.engine.SetApplicationPaused(false);
}

// What covers the game at the moment the return arrives.
enum class OnScreen { Nothing, Interstitial, ColdStartAppOpen, LoadingScreen };

struct ReturnCase {
    const char* name;
    int level;
    bool resumeSwitch;
    bool bannerTapped;
    bool ownAdvertReturn;  // our own advert was shown: this return is the one its close causes
    bool suppressed;       // the game asked for no resume advert (DontShowResumeAds)
    OnScreen onScreen;
    bool shown;
};

class ResumeRules : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ResumeRules, AReturnShowsOneAdvertOnlyWhenEveryRuleAllows) {
    const ReturnCase& c = GetParam();
    // The switch has to be among the server values before the world is built, since start-up
    // fetches them.
    StartupWorld world({ResumeScripts({{"resume_ads", c.resumeSwitch}}), 0, false});
    StartGame(world);
    world.SetLevel(c.level);
    ResumeAdsManager& manager = world.resumeAds();
    // Set by hand, which puts the manager in the state after one of our adverts without having to
    // show and close one.
    manager.isShow = c.ownAdvertReturn;
    InterstitialAdManager::Instance().DontShowResumeAds = c.suppressed;
    AdService::isBannerClick = c.bannerTapped;
    switch (c.onScreen) {
        case OnScreen::Nothing: break;
        case OnScreen::Interstitial:
            AdService::instance->ShowInter("ShowInter", {});
            // Well inside the advert's 3 s, so it is still up when the return comes.
            world.RunMillis(300);
            ASSERT_TRUE(InterstitialAdManager::Instance().IsShowingAds());
            break;
        case OnScreen::ColdStartAppOpen:
            // The app-open manager's own advert is showing (or has just closed).
            OpenAdsManager::Instance().LoadAndShowIfAvailable(true, {});
            world.RunMillis(1000);
            ASSERT_TRUE(OpenAdsManager::Instance().IsShowingAds());
            break;
        case OnScreen::LoadingScreen:
            ASSERT_NE(MainGame::UI::LoadingScreen::InstancePrivate->transform().Find("Screen"), nullptr);
            // Start-up has already hidden the screen; switching its child back on stands for a
            // loading screen that is still up.
            MainGame::UI::LoadingScreen::InstancePrivate->transform().Find("Screen")->gameObject().SetActive(true);
            break;
    }
    // Read after the switch because the ColdStartAppOpen case has by then made a show call of its
    // own, which must not count as the return's.
    const std::size_t before = AppOpenShows(world);
    manager.OnResume();
    // Covers the half-second wait but ends before a 3 s advert closes, so a shown advert still has
    // its mark set below.
    world.RunMillis(1000);

    EXPECT_EQ(AppOpenShows(world) - before, c.shown ? 1U : 0U);
    // The own-advert mark is used up only by a return that passes the level and switch rules.
    // OwnAdvertsReturn (level 3, switch on) ends with false, while LevelTwoWhateverElse stops at
    // level 2 and keeps true.
    EXPECT_EQ(manager.isShow, c.shown || (c.ownAdvertReturn && (c.level < 3 || !c.resumeSwitch)));
    // A tap is used up only by a return that reached its rule.
    const bool tapRuleReached = c.level >= 3 && c.resumeSwitch && c.onScreen != OnScreen::LoadingScreen &&
                                c.onScreen != OnScreen::ColdStartAppOpen && !c.ownAdvertReturn && !c.suppressed;
    // BannerTapped reaches the rule and expects the tap cleared; LoadingScreenUp is stopped
    // earlier and expects it kept.
    EXPECT_EQ(AdService::isBannerClick, c.bannerTapped && !tapRuleReached);
    // The flag is static and outlives this world, so a tap left set would carry over into the next
    // test.
    AdService::isBannerClick = false;
}

// Only the first row expects an advert. Level 3 is the lowest that passes, with LevelTwo just
// below it. The `name` values become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Resume, ResumeRules,
    ::testing::Values(
        ReturnCase{"Shows", 3, true, false, false, false, OnScreen::Nothing, true},
        ReturnCase{"LevelTwo", 2, true, false, false, false, OnScreen::Nothing, false},
        ReturnCase{"LevelTwoWhateverElse", 2, true, true, true, false, OnScreen::Nothing, false},
        ReturnCase{"SwitchOff", 5, false, false, false, false, OnScreen::Nothing, false},
        ReturnCase{"BannerTapped", 3, true, true, false, false, OnScreen::Nothing, false},
        ReturnCase{"OwnAdvertsReturn", 3, true, false, true, false, OnScreen::Nothing, false},
        ReturnCase{"Suppressed", 3, true, false, false, true, OnScreen::Nothing, false},
        ReturnCase{"InterstitialOnScreen", 3, true, false, false, false, OnScreen::Interstitial, false},
        ReturnCase{"ColdStartAdvertOnScreen", 3, true, false, false, false, OnScreen::ColdStartAppOpen, false},
        ReturnCase{"LoadingScreenUp", 3, true, true, false, false, OnScreen::LoadingScreen, false}),
    CaseName{});

TEST(ResumeAdverts, ClosingOurAdvertBringsTheGameBackWithoutASecondOne) {
    StartupWorld world({ResumeScripts(), 0, false});
    StartGame(world);
    world.SetLevel(3);
    LeaveAndReturn(world);
    // The close comes at about 3.5 s, which leaves some 1.5 s in which a second advert would have
    // shown up.
    world.RunMillis(5000);  // shown 0.5 s later, closed by its script 3 s after that
    EXPECT_EQ(AppOpenShows(world), 1U);
    EXPECT_FALSE(world.resumeAds().isShow);
    EXPECT_TRUE(world.resumeAds().hasAppOpenAd());  // the next one is loaded
    // The close set the interstitial pacing's clock.
    EXPECT_GT(MainGame::Services::PreferenceService::Instance().GetLastTimeShowInters(), 0);
}

TEST(ResumeAdverts, TheColdStartAdvertClosingAfterTheLoadingScreenHidStartsNoResumeAdvert) {
    json scripts = ResumeScripts({{"show_open_ads", true}});
    scripts["admob"]["appOpen"] = {{"load", {{"latencyMs", 100}}}, {"show", {{"closeAfterMs", 2500}}}};
    StartupWorld world({scripts, 0, false});
    const Moments moments = RunStartUp(world, 5000);
    ASSERT_TRUE(moments.loadingEnd);
    // High enough for a resume advert, so the level rule cannot be what keeps the count at one.
    world.SetLevel(3);
    ASSERT_EQ(AppOpenShows(world), 1U);  // the cold-start advert, still on screen
    // Longer than the advert's 2.5 s on screen plus the half-second wait, so an advert started by
    // the close would be counted.
    world.RunMillis(4000);
    EXPECT_FALSE(world.sdks.admob.fullScreenOnScreen());
    EXPECT_EQ(AppOpenShows(world), 1U);
    EXPECT_FALSE(world.resumeAds().isShow);
}

TEST(ResumeAdverts, TwoReturnsHalfASecondApartShowOneAdvert) {
    StartupWorld world({ResumeScripts(), 0, false});
    StartGame(world);
    world.SetLevel(3);
    ResumeAdsManager& manager = world.resumeAds();
    manager.OnResume();
    world.RunMillis(200);
    // Arrives 200 ms into the first return's wait, before its advert is up. The run that follows
    // passes the end of both waits, at 500 and 700 ms.
    manager.OnResume();
    world.RunMillis(1000);
    EXPECT_EQ(AppOpenShows(world), 1U);
}

// `appOpen` scripts the SDK's app-open advert, and `showCalls` is how many show calls should reach
// the SDK, successful or not.
struct FailedShowCase {
    const char* name;
    json appOpen;
    std::size_t showCalls;
};

class ResumeFailedShow : public ::testing::TestWithParam<FailedShowCase> {};

TEST_P(ResumeFailedShow, AnAdvertThatCannotShowClearsTheMarkAndLoadsTheNext) {
    const FailedShowCase& c = GetParam();
    json scripts = ResumeScripts();
    scripts["admob"]["appOpen"] = c.appOpen;
    // Declared before the world, so it exists for the world's whole life, including its
    // destruction.
    engine::CapturingLogSink log;
    StartupWorld world({scripts, 0, false});
    StartGame(world);
    world.SetLevel(3);
    // Start-up may already have asked for loads, so only a rise above this count proves that the
    // return asked for another.
    const std::size_t loadsBefore = world.sdks.admob.recorder().Named("LoadAppOpenAd").size();
    world.resumeAds().OnResume();
    world.RunMillis(1000);
    EXPECT_EQ(AppOpenShows(world), c.showCalls);
    EXPECT_FALSE(world.resumeAds().isShow);
    EXPECT_GT(world.sdks.admob.recorder().Named("LoadAppOpenAd").size(), loadsBefore);
}

// The second case takes an hour to load while the test runs for at most 7.5 s, so no advert is
// ready and no show call is made.
INSTANTIATE_TEST_SUITE_P(
    Resume, ResumeFailedShow,
    ::testing::Values(FailedShowCase{"FailsToShow", {{"show", {{"fail", "Internal error."}}}}, 1U},
                      FailedShowCase{"NotLoadedYet", {{"load", {{"latencyMs", 3'600'000}}}}, 0U}),
    CaseName{});

TEST(ResumeAdverts, ASuppressionDuringTheHalfSecondKeepsTheBannerAndShowsNothing) {
    // With this switch off the resume advert is an interstitial instead of an app-open one.
    StartupWorld world({ResumeScripts({{"show_open_ads_resume", false}}), 0, false});
    StartGame(world);
    world.SetLevel(3);
    // Without a ready interstitial the zero count below would prove nothing about the suppression.
    ASSERT_TRUE(AdService::instance->IsAvailableInterResume());
    const std::size_t hidesBefore = world.sdks.mediation.recorder().Named("HideAdView").size();
    world.resumeAds().OnResume();
    world.RunMillis(200);
    // Asked for 200 ms after the return, so it takes effect only if the request is looked at again
    // when the wait ends.
    AdService::instance->DontShowResumeAds();
    world.RunMillis(1000);
    EXPECT_EQ(InterstitialShows(world), 0U);
    // An unchanged count means the banner is not hidden until the advert is really going to show.
    EXPECT_EQ(world.sdks.mediation.recorder().Named("HideAdView").size(), hidesBefore);
    // The suppression is good for one return: it is cleared once it has stopped an advert.
    EXPECT_FALSE(InterstitialAdManager::Instance().DontShowResumeAds);
    EXPECT_FALSE(world.resumeAds().isShow);
}

TEST(ResumeAdverts, AResumeInterstitialHidesTheBannerAndBringsItBack) {
    StartupWorld world({ResumeScripts({{"show_open_ads_resume", false}}), 0, false});
    StartGame(world);
    world.SetLevel(3);
    LeaveAndReturn(world);
    world.RunMillis(1500);
    EXPECT_EQ(InterstitialShows(world), 1U);
    // Together with the 1.5 s above this passes the close, due about 3.5 s after the return.
    world.RunMillis(4000);
    EXPECT_FALSE(world.resumeAds().isShow);
    EXPECT_GE(world.sdks.mediation.recorder().Named("ShowAdView").size(), 1U);
}

}  // namespace
}  // namespace startup_test
