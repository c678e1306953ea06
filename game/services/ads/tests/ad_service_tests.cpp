/*
 * Drives the ads facade inside a test world, moving time on with RunMillis and reading the results
 * from recorded SDK calls, the views on the ad stage and the analytics events. Several tests start
 * with startAds false, make their requests early and then call InitAdService to see what is
 * released and in which order. The others start normally and follow a request through to what is
 * on screen or to the caller's continuation.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/case_printer.h"
#include "game/services/ads/banner_ad_managers.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/tests/ads_test_world.h"

namespace ads_test {
namespace {

using engine::testing::PrintTo;

using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::PositionADS;
using MainGame::Services::AdsService::Manager::RewardedState;

TEST_F(AdsTest, BeforeTheSdkHasStartedShowsAnswerAtOnceWithoutEvents) {
    World& w = Start({.startAds = false});
    // Taken after Start, so that events from starting the world are not held against the requests.
    const std::size_t events = w.EventCount();
    std::vector<RewardedState> states;
    int continued = 0;
    w.ads().ShowReward("BuyItem", [&](RewardedState state) { states.push_back(state); });
    w.ads().ShowInter("Lobby", [&] { ++continued; });
    EXPECT_EQ(states, std::vector<RewardedState>{RewardedState::NotAvailable});
    EXPECT_EQ(continued, 1) << "synchronously";
    // Longer than the resume wait of 0.5 s and the reward checks of about 2 s, so a second, late
    // answer would show up in the counts below.
    w.RunMillis(3000);
    EXPECT_EQ(states.size(), 1U);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(w.EventCount(), events);
}

TEST_F(AdsTest, LoadsAskedForBeforeTheStartEachRunOnceItHasStarted) {
    World& w = Start({.startAds = false});
    w.ads().LoadBanner(PositionADS::BottomCenter, {1, 1, 1, 1});
    w.ads().LoadBanner(PositionADS::TopCenter, {1, 1, 1, 1});
    w.ads().LoadInters();
    w.ads().DisplayBanner();  // waits too, and runs after the loads
    w.RunMillis(1000);
    // A whole second has passed and still no view exists, so the requests are waiting for the
    // start and not merely slow.
    EXPECT_TRUE(w.sdks.mediation.recorder().Named("CreateAdView").empty());
    w.ads().InitAdService();
    w.RunMillis(500);
    const auto created = w.sdks.mediation.recorder().Named("CreateAdView");
    // Stops the test here on a wrong count, because the next lines index both entries.
    ASSERT_EQ(created.size(), 2U);
    // The two banner loads are both kept, in the order they were asked for; the later one does not
    // replace the earlier.
    EXPECT_EQ(created[0].arguments["position"], "BottomCenter");
    EXPECT_EQ(created[1].arguments["position"], "TopCenter");
    EXPECT_EQ(w.sdks.mediation.recorder().Named("Load").size(), 1U);
    // Needs a unit that is ready, so the single load was not just started but has completed within
    // the 500 ms.
    EXPECT_TRUE(w.ads().IsAvailableInterResume());
    // Once started, a load runs within its call.
    w.ads().LoadReward();
    EXPECT_EQ(w.sdks.mediation.recorder().Named("Load").size(), 2U);
}

// Displays and hides asked for before the start wait like the loads, after the loads asked for
// before them, and only the last one of each view runs: the template loads its banners and hides
// them at once, on its first start before the SDK has started.
struct EarlyViewCase {
    const char* name;
    std::function<void(AdService&)> requests;
    // Compared as a whole, so the order of the formats counts too.
    std::vector<std::string> visible;  // formats on screen once everything has loaded
    // Counts calls to the mediation SDK alone. The collapsible is not among them: its format is
    // admob_banner, so three hides in AllHidden give 2 here.
    std::size_t mediationHides;
};

class EarlyViewRequests : public AdsTest, public ::testing::WithParamInterface<EarlyViewCase> {};

// All three views are loaded before the case adds its own requests, so each case differs only in
// the displays and hides that follow.
TEST_P(EarlyViewRequests, RunOnceTheSdkHasStartedTheLastOneOfEachView) {
    WorldOptions options{.startAds = false};
    // Remote values go into the options because Start takes them over; the world is built with
    // them already in place.
    options.remote["show_mrec_max"] = "true";
    options.remote["show_collap_ad"] = "true";
    World& w = Start(std::move(options));
    w.ads().LoadBanner(PositionADS::BottomCenter, {0, 0, 0, 0});
    w.ads().LoadMrec();
    w.ads().LoadCollapsible();
    GetParam().requests(w.ads());
    w.RunMillis(500);
    EXPECT_TRUE(w.sdks.adStage.views().empty()) << "nothing before the start";
    w.ads().InitAdService();
    w.RunMillis(1500);
    std::vector<std::string> visible;
    for (const sdk::StagedView& view : w.sdks.adStage.VisibleViews()) visible.push_back(view.format);
    EXPECT_EQ(visible, GetParam().visible);
    EXPECT_EQ(w.sdks.mediation.recorder().Named("HideAdView").size(), GetParam().mediationHides);
    // The facade's own answer must agree with what the stage shows.
    EXPECT_EQ(w.ads().IsMrecShowing(), std::find(visible.begin(), visible.end(), "mrec") != visible.end());
    EXPECT_FALSE(LogHas(engine::LogLevel::Warning, "was created"));
}

// NoneAsked sets the baseline: loading alone puts the banner and the collapsible on screen, but
// not the medium rectangle, which needs a display request.
INSTANTIATE_TEST_SUITE_P(BeforeTheStart, EarlyViewRequests,
                         ::testing::Values(EarlyViewCase{"NoneAsked", [](AdService&) {}, {"banner", "admob_banner"}, 0},
                                           EarlyViewCase{"AllHidden",
                                                         [](AdService& ads) {
                                                             // Each view has one request, a hide, so all three
                                                             // run and the stage ends up empty.
                                                             ads.HideBanner();
                                                             ads.HideCollapsible();
                                                             ads.HideMRec();
                                                         },
                                                         {},
                                                         2},
                                           EarlyViewCase{"HiddenThenDisplayed",
                                                         [](AdService& ads) {
                                                             // The banner gets hide, hide, display and the
                                                             // rectangle hide, display. The last request of each
                                                             // is a display, so both are visible, and the
                                                             // expected 0 hides shows that the replaced ones
                                                             // never reached the SDK. The collapsible ends on a
                                                             // hide and is missing from the list.
                                                             ads.HideBanner();
                                                             ads.HideMRec();
                                                             ads.HideBanner();
                                                             ads.DisplayBanner();
                                                             ads.DisplayMRec(PositionADS::TopCenter);
                                                             ads.HideCollapsible();
                                                         },
                                                         {"banner", "mrec"},
                                                         0}),
                         CaseName{});

TEST_F(AdsTest, TheMediationSdkIsToldTheConsentThePersonGave) {
    WorldOptions options{.startAds = false};
    // The answers are set apart on purpose, consent false and do-not-sell true, so that swapping
    // the two values would fail the test.
    options.admob.consent.required = true;
    options.admob.consent.personalisedAds = false;
    options.admob.consent.doNotSell = true;
    World& w = Start(std::move(options));
    sdk::AdmobSdk* consent = w.ads().consent();
    ASSERT_EQ(consent, &w.sdks.admob);
    // The form is asked for from the completion of the information update, so the two steps run in
    // order.
    consent->RequestConsentInfoUpdate(
        [consent](std::optional<sdk::AdmobError>) { consent->LoadAndShowConsentFormIfRequired({}); });
    w.RunMillis(3000);
    // The consent flow has had its 3 s before this call. The values are read straight after it
    // with no time passing, so they must be handed over during the start itself.
    w.ads().InitAdService();
    EXPECT_EQ(w.sdks.mediation.userConsent(), false);
    EXPECT_EQ(w.sdks.mediation.doNotSell(), true);
}

TEST_F(AdsTest, TheMediumRectanglesPositionIsTheLastDisplayedOne) {
    WorldOptions options;
    options.remote["show_mrec_max"] = "true";
    World& w = Start(std::move(options));
    // The position reported before any load or display.
    EXPECT_EQ(w.ads().GetCurrentMRecPosition(), PositionADS::TopLeft);
    w.ads().LoadMrec();
    w.RunMillis(300);
    // Loading does not put the rectangle on screen.
    EXPECT_FALSE(w.ads().IsMrecShowing());
    w.ads().DisplayMRec(PositionADS::TopRight);
    // No time passes between the display and this check, so the view must appear within the call;
    // the hide below is held to the same.
    EXPECT_TRUE(w.ads().IsMrecShowing());
    EXPECT_EQ(w.ads().GetCurrentMRecPosition(), PositionADS::TopRight);
    ASSERT_EQ(w.sdks.adStage.VisibleViews().size(), 1U);
    EXPECT_EQ(w.sdks.adStage.VisibleViews()[0].position, sdk::AdViewPosition::TopRight);
    w.ads().HideMRec();
    EXPECT_FALSE(w.ads().IsMrecShowing());
}

TEST_F(AdsTest, ResumeAdvertsGoToTheInterstitialWhenAppOpenOnResumeIsOff) {
    WorldOptions options;
    // Turns off the app-open advert for returns, which leaves the interstitial to serve the
    // request.
    options.remote["show_open_ads_resume"] = "false";
    World& w = Start(std::move(options));
    w.ads().LoadInters();
    w.RunMillis(300);
    int continued = 0;
    w.ads().ShowResumeAds([&] { ++continued; });
    // Just past the 500 ms wait of a resume request: the advert is now showing, while the
    // continuation is still held back.
    w.RunMillis(600);
    EXPECT_EQ(InterstitialAdManager::Instance().currentIntersSource(), "Resume");
    EXPECT_TRUE(InterstitialAdManager::Instance().IsShowingAds());
    EXPECT_EQ(continued, 0);
    // Long enough for the advert to close, after which the continuation has run exactly once.
    w.RunMillis(4000);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(w.sdks.analytics.recorder().Named("LogEvent").size() > 0);
    // The close event carries the source of the request, so the name given at the start survives
    // until the end.
    EXPECT_EQ(w.LastEvent("inters_close")->parameters->at(0), sdk::EventParameter::Text("source", "Resume"));
}

TEST_F(AdsTest, TheFacadeServesFromTheServiceLoadersObjectAndAnotherCopyStepsAside) {
    World& w = Start({.startAds = false});
    AdService* first = AdService::InstancePrivate.get();
    // A second copy of the service is created while the first is in place. After 40 ms both static
    // pointers and the current managers must still belong to the first.
    w.engine.Instantiate(MainGame::Services::AdsService::kAdServiceTemplate);
    w.RunMillis(40);
    EXPECT_EQ(AdService::InstancePrivate.get(), first);
    // The cast turns the pointer into the interface type that instance holds, so that like is
    // compared with like.
    EXPECT_EQ(AdService::instance.get(), static_cast<MainGame::Services::AdsService::IAdService*>(first));
    EXPECT_EQ(&MainGame::Services::AdsService::Manager::AdManagers::Current(), &first->managers());
}

}  // namespace
}  // namespace ads_test
