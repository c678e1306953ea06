/*
 * Drives the manager that shows an interstitial when the player comes back to the application.
 * Build makes a world from remote settings and advert scripts and adds the manager; each test then
 * leaves, returns and steps time. Tests that call Record replace the facade with one that holds
 * adverts, which exposes the single steps and their moments. The others keep the world's own
 * facade, load its adverts and let scripted ones open and close, which checks the manager together
 * with the real interstitial manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/network_reachability.h"
#include "engine/kernel/time.h"
#include "engine/testing/case_printer.h"
#include "game/core/game_preference.h"
#include "game/services/ads/ad_service.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/analytics/in_app_review_service.h"
#include "game/template/game_flow/resume_manager.h"
#include "game/template/game_flow/tests/recording_ads.h"
#include "game/template/game_flow/tests/template_test_world.h"

namespace template_test {
namespace {

using ::engine::testing::PrintTo;

using MainGame::Controllers::ResumeManager;
using MainGame::Scripts::GameService::Preference::GamePreference;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::RatingService::InAppReviewService;
using Calls = std::vector<std::string>;
using nlohmann::json;

class ResumeTest : public ::testing::Test {
protected:
    // The game is marked as played because a return shows nothing otherwise; a test that needs the
    // opposite must change the flag after this call. The last 20 ms let the new manager run before
    // the first return.
    void Build(const json& remote = json::object(), const json& scripts = json::object()) {
        world = std::make_unique<TemplateWorld>(QuickAdvertScripts(remote, scripts));
        GamePreference::Instance().SetPlayedGame(true);
        manager = &world->engine.CreateGameObject("ResumeManager").AddComponent<ResumeManager>();
        world->RunMillis(20);
    }
    // The facade replaced by one that records and holds every advert.
    RecordingAds& Record() {
        // Call it after Build, which creates the world these objects live in and the facade being
        // replaced.
        ads = &world->engine.CreateGameObject("Ads").AddComponent<RecordingAds>();
        ads->Publish();
        return *ads;
    }
    float TimeScale() const { return world->engine.time().timeScale(); }

    // Declared before the world so that it is still there while the world is torn down.
    engine::CapturingLogSink log;
    std::unique_ptr<TemplateWorld> world;
    ResumeManager* manager = nullptr;
    RecordingAds* ads = nullptr;
};

// Each step of the sequence at its moment, and the time scale around the advert.
TEST_F(ResumeTest, TheInterstitialSequenceRunsItsStepsInRealTimeAndPutsTheTimeScaleBack) {
    Build();
    RecordingAds& recorded = Record();
    recorded.mrecShowing = true;
    recorded.mrecPosition = sdk::AdViewPosition::TopCenter;
    world->engine.time().SetTimeScale(0.0f);  // the game was paused: real time still counts
    world->LeaveAndReturn();
    // Two waits are pinned from both sides. Nothing has happened at 440 ms, and by 540 ms the
    // banners are hidden and the loading screen is up. The advert is still not asked for at 1080
    // ms, but is by 1180 ms.
    world->RunMillis(440);
    EXPECT_TRUE(recorded.calls.empty());
    world->RunMillis(100);
    EXPECT_EQ(recorded.calls, (Calls{"HideBanner", "HideMRec"}));
    EXPECT_EQ(world->screens->calls, (Calls{"LoadingIngameScreen"}));
    world->RunMillis(540);
    EXPECT_EQ(recorded.Count("ShowResumeAds"), 0U);
    EXPECT_EQ(TimeScale(), 0.0f);
    world->RunMillis(100);
    ASSERT_EQ(recorded.Count("ShowResumeAds"), 1U);
    // Time runs at 1 while the advert is up, and the manager remembers the paused 0 to put back
    // when it ends.
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(manager->oldTimeScale(), 0.0f);

    // Emptied so that the checks below see only what the advert's end causes.
    recorded.calls.clear();
    recorded.EndInter();
    // The entry with a leading minus is the same screen being hidden.
    EXPECT_EQ(world->screens->calls, (Calls{"LoadingIngameScreen", "-LoadingIngameScreen"}));
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(recorded.calls.empty()) << "the banners come back on the next frame";
    world->RunMillis(20);
    // The rectangle returns because it was showing before the sequence hid it, and at the position
    // it had then.
    EXPECT_EQ(recorded.calls, (Calls{"DisplayMRec", "DisplayBanner"}));
    EXPECT_EQ(recorded.mrecPosition, sdk::AdViewPosition::TopCenter);
}

// One return to the application: the remote settings, the state the rules look at, and the advert
// calls expected.
struct ReturnCase {
    const char* name;
    json remote;
    bool played;
    bool interReady;
    bool reachable;
    bool bannerTapped;
    bool rating;
    Calls adverts;  // what the facade was asked, one second after the return
};

class ResumeRules : public ResumeTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ResumeRules, AReturnShowsAnAdvertOnlyWhenEveryRuleAllows) {
    const ReturnCase& c = GetParam();
    Build(c.remote);
    // Must follow Build, which sets the flag to true for every world.
    GamePreference::Instance().SetPlayedGame(c.played);
    RecordingAds& recorded = Record();
    recorded.interResumeReady = c.interReady;
    recorded.bannerClicked = c.bannerTapped;
    if (!c.reachable) world->engine.SetInternetReachability(engine::NetworkReachability::NotReachable);
    InAppReviewService::instance->SetRating(c.rating);
    world->LeaveAndReturn();
    // Long enough for the whole sequence, whose advert is asked for within 1.2 s of the return, so
    // an empty list means refused and not merely late.
    world->RunMillis(1500);
    EXPECT_EQ(recorded.calls, c.adverts);
    // The condition can hold only in the BannerJustTapped row, where the tap is the one reason for
    // showing nothing. In the other rows a later term is false and the check passes whatever the
    // flag says.
    EXPECT_FALSE(recorded.bannerClicked && c.adverts.empty() && c.interReady && c.played && c.reachable && !c.rating &&
                 c.remote.empty())
        << "a tapped banner is used up by the return it stopped";
    EXPECT_FALSE(InAppReviewService::instance->IsRating()) << "a return from the store page ends the rating";
}

// HideMRec is expected although no rectangle is showing in these cases: the sequence hides both
// without asking first.
const Calls kShown{"HideBanner", "HideMRec", "ShowResumeAds"};

// Shows is the base row, and each row that expects no advert changes one thing in it, so a failure
// names the rule that broke. AppOpenAdvert takes the other path: the advert is asked for without
// hiding the banners.
INSTANTIATE_TEST_SUITE_P(
    Template, ResumeRules,
    ::testing::Values(ReturnCase{"Shows", json::object(), true, true, true, false, false, kShown},
                      ReturnCase{"SwitchOff", {{"resume_ads", false}}, true, true, true, false, false, {}},
                      ReturnCase{
                          "AppOpenAdvert", {{"show_open_ads_resume", true}}, true, true, true, false, false, {"ShowResumeAds"}},
                      ReturnCase{"NeverPlayed", json::object(), false, true, true, false, false, {}},
                      ReturnCase{"NoInterstitialReady", json::object(), true, false, true, false, false, {}},
                      ReturnCase{"NoNetwork", json::object(), true, true, false, false, false, {}},
                      ReturnCase{"BannerJustTapped", json::object(), true, true, true, true, false, {}},
                      ReturnCase{"BackFromTheStorePage", json::object(), true, true, true, false, true, {}}),
    services_test::CaseName());

TEST_F(ResumeTest, TwoReturnsWithinHalfASecondRunOneDelayedCheck) {
    Build();
    RecordingAds& recorded = Record();
    world->LeaveAndReturn();
    // 300 ms is inside the half-second wait, so the check is still pending when the second return
    // comes. At 600 ms after the first return the old wait would be over, yet nothing has opened,
    // because only 300 ms have passed since the second.
    world->RunMillis(300);
    EXPECT_TRUE(manager->isCheckRunning());
    world->LeaveAndReturn();
    world->RunMillis(300);
    EXPECT_TRUE(world->screens->calls.empty()) << "the second return started the wait over";
    world->RunMillis(1000);
    EXPECT_EQ(world->screens->calls, (Calls{"LoadingIngameScreen"}));
    // One request in all: the first return's check was replaced, not queued behind the second.
    EXPECT_EQ(recorded.Count("ShowResumeAds"), 1U);
}

TEST_F(ResumeTest, LeavingWhileOurAdvertIsAskedForButNotOnScreenIsAReturnLikeAnyOther) {
    Build();
    RecordingAds& recorded = Record();  // holds the advert: it never takes the screen
    world->LeaveAndReturn();
    world->RunMillis(1200);
    ASSERT_EQ(recorded.Count("ShowResumeAds"), 1U);
    // A pending advert alone must not swallow a return. Otherwise a request that never reaches the
    // screen would block resume adverts from then on.
    ASSERT_TRUE(manager->ownAdvertPending());
    world->LeaveAndReturn();
    world->RunMillis(1200);
    EXPECT_EQ(recorded.Count("ShowResumeAds"), 2U);
}

// Just before the advert is asked for, a suppression or an advert that came on screen during the
// waits ends the sequence as the advert's end would: the loading screen goes and the time scale
// comes back, where the interstitial manager would drop the request without a word.
enum class Meanwhile { Suppressed, InterstitialOnScreen };
struct MeanwhileCase {
    const char* name;
    Meanwhile meanwhile;
};

class ResumeRecheck : public ResumeTest, public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(ResumeRecheck, RunsTheContinuationWhenTheAdvertMayNoLongerShow) {
    // The lobby's interstitial has to be still on screen when the sequence reaches its last check,
    // so no closing time is scripted.
    Build(json::object(), {{"mediation", {{"units", {{"*", {{"show", {{"closeAfterMs", nullptr}}}}}}}}}});
    // This test uses the world's own facade, which needs loaded adverts; without them the missing
    // advert would hide the rule under test.
    world->LoadAdverts();
    world->engine.time().SetTimeScale(0.0f);
    world->LeaveAndReturn();
    // Between the two waits: the loading screen came up at about 0.5 s, and the advert is asked
    // for only after 1 s.
    world->RunMillis(700);
    ASSERT_TRUE(world->screens->loadingShown);
    if (GetParam().meanwhile == Meanwhile::Suppressed) {
        AdService::instance->DontShowResumeAds();
    } else {
        // Time runs only for the frame in which the interstitial comes up, then the pause returns,
        // since the test ends by expecting a time scale of 0.
        world->engine.time().SetTimeScale(1.0f);
        AdService::instance->ShowInter("Lobby", {});
        world->RunMillis(20);
        ASSERT_TRUE(InterstitialAdManager::Instance().IsShowingAds());
        world->engine.time().SetTimeScale(0.0f);
    }
    // Counted after the lobby's interstitial was shown, so that one belongs to the baseline and
    // only a resume interstitial would raise the number.
    const std::size_t shown = world->InterstitialShows();
    // Brings the time since the return to at least 1300 ms, past the moment the advert would have
    // been asked for.
    world->RunMillis(600);
    EXPECT_EQ(world->InterstitialShows(), shown) << "no resume interstitial";
    EXPECT_FALSE(world->screens->loadingShown);
    EXPECT_EQ(world->engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(InterstitialAdManager::Instance().DontShowResumeAds) << "the request used the suppression up";
    EXPECT_FALSE(manager->ownAdvertPending());
}

INSTANTIATE_TEST_SUITE_P(Template, ResumeRecheck,
                         ::testing::Values(MeanwhileCase{"Suppressed", Meanwhile::Suppressed},
                                           MeanwhileCase{"InterstitialOnScreen", Meanwhile::InterstitialOnScreen}),
                         services_test::CaseName());

// The application comes back when our own advert closes, before or after the advert's close
// callback depending on the SDK; neither order starts a second advert.
struct OrderCase {
    // The second field goes into the mediation script and sets which comes first when the advert
    // closes, the application's resume or the hidden callback.
    const char* name;
    const char* resumeOrder;
};

class ResumeOwnAdvert : public ResumeTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ResumeOwnAdvert, TheReturnItsCloseCausesStartsNothing) {
    Build(json::object(), {{"mediation", {{"resumeOrder", GetParam().resumeOrder}}}});
    world->LoadAdverts();
    world->LeaveAndReturn();
    // The sequence needs a little over a second, so the interstitial is on screen by now and has
    // not yet reached its closing time.
    world->RunMillis(2000);
    ASSERT_EQ(world->InterstitialShows(), 1U);
    ASSERT_TRUE(InterstitialAdManager::Instance().IsShowingAds());
    world->RunMillis(3200);  // closed by its script 3 s after it showed
    ASSERT_FALSE(InterstitialAdManager::Instance().IsShowingAds());
    // If the closing had counted as a return, a second sequence would need only about 1.2 s to
    // show its advert, so 3 s would reveal it.
    world->RunMillis(3000);
    EXPECT_EQ(world->InterstitialShows(), 1U);
    EXPECT_EQ(world->screens->calls, (Calls{"LoadingIngameScreen", "-LoadingIngameScreen"}));
    EXPECT_FALSE(manager->ownAdvertPending());
    // The next real return is a return like any other.
    world->LeaveAndReturn();
    // A second show proves that the manager ignored one return only and did not stay in the state
    // it had during its own advert.
    world->RunMillis(2000);
    EXPECT_EQ(world->InterstitialShows(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Template, ResumeOwnAdvert,
                         ::testing::Values(OrderCase{"ResumeThenHidden", "ResumeThenHidden"},
                                           OrderCase{"HiddenThenResume", "HiddenThenResume"}),
                         services_test::CaseName());

}  // namespace
}  // namespace template_test
