/*
 * Drives the banner, rectangle and collapsible banner managers, mostly through the advert facade,
 * and compares three views of the result: the calls the scripted SDKs recorded, the views on the
 * advert stage and the analytics events. Remote values set before Start switch the advert kinds on
 * or off. Loads are answered only as the engine is stepped, so a test runs the world past the
 * scripted latency before it looks. Hiding, displaying and asking for the bottom height are
 * checked without such a wait.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/testing/case_printer.h"
#include "game/services/ads/banner_ad_managers.h"
#include "game/services/ads/interstitial_ad_manager.h"
#include "game/services/ads/open_ads_manager.h"
#include "game/services/ads/tests/ads_test_world.h"
#include "sdk/ads/ad_view_size.h"

namespace ads_test {
namespace {

using engine::testing::PrintTo;

using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::BannerAdManager;
using MainGame::Services::AdsService::Manager::CollapsibleBannerAdManager;
using MainGame::Services::AdsService::Manager::InterstitialAdManager;
using MainGame::Services::AdsService::Manager::MRecAdManager;
using MainGame::Services::AdsService::Manager::MRecAdmobAdManager;
using MainGame::Services::AdsService::Manager::PositionADS;

// Builds a script in which the first loads fail at once and the next one fills: 5 gives five
// failures and a success. Starting from QuickMediation keeps its quick start and its show script;
// only the load sequence is replaced, for every unit under "*".
WorldOptions FailingBanners(int failures) {
    WorldOptions options;
    options.mediation = QuickMediation();
    // Parentheses are needed for the constructor that repeats one step a given number of times,
    // which may be zero.
    std::vector<sdk::MediationLoadStep> steps(static_cast<std::size_t>(failures),
                                              {0, false, sdk::MediationErrorCode::NoFill, "", "AppLovin"});
    steps.push_back({0, true, sdk::MediationErrorCode::NoFill, "", "AppLovin"});
    options.mediation.units["*"].load = sdk::ScriptedSequence(std::move(steps));
    return options;
}

// Loads go out at about 0, 2, 4, 6 and 8 seconds. The fifth failure in a row asks for no further
// load, so the count is still 5 at 20 seconds.
TEST_F(AdsTest, FiveFailuresInARowGiveFourReloadsTwoSecondsApart) {
    World& w = Start(FailingBanners(5));
    w.ads().LoadBanner(PositionADS::BottomCenter, {1, 1, 1, 1});
    auto loads = [&] { return w.sdks.mediation.recorder().Named("LoadAdView").size(); };
    // Time in milliseconds since the first request, and the loads expected by then. The pair 1900
    // and 2200 brackets the first reload, so one that comes too early or too late fails.
    const std::vector<std::pair<std::int64_t, std::size_t>> checkpoints{
        {100, 1}, {1900, 1}, {2200, 2}, {4200, 3}, {6200, 4}, {8200, 5}, {20000, 5}};
    std::int64_t elapsed = 0;
    for (const auto& [at, expected] : checkpoints) {
        // RunMillis is relative, so only the gap since the last checkpoint is run: 100, then 1800,
        // then 300.
        w.RunMillis(at - elapsed);
        elapsed = at;
        EXPECT_EQ(loads(), expected) << "at " << at << " ms";
    }
    EXPECT_EQ(w.CountOf("banner_show_fail"), 5U);
    // A later load that succeeds starts the count again.
    w.ads().LoadBanner(PositionADS::BottomCenter, {1, 1, 1, 1});
    // This sixth load takes the script's last step, the one that fills, and success must bring the
    // retry counter back to 0.
    w.RunMillis(100);
    EXPECT_EQ(BannerAdManager::Instance().retryLoadBanner(), 0);
    EXPECT_EQ(w.CountOf("banner_show"), 1U);
}

TEST_F(AdsTest, AReloadedBannerHasATransparentBackground) {
    World& w = Start(FailingBanners(1));
    w.ads().LoadBanner(PositionADS::BottomCenter, {1, 1, 1, 1});
    // Long enough for the first failure, the two-second delay and the reload that fills.
    w.RunMillis(2500);
    const auto colours = w.sdks.mediation.recorder().Named("SetAdViewBackgroundColor");
    ASSERT_EQ(colours.size(), 2U);
    // The first view has the opaque white the caller asked for. The reload below does not repeat
    // that colour but sets one with zero alpha.
    EXPECT_EQ(colours[0].arguments["color"], nlohmann::json({1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(colours[1].arguments["color"], nlohmann::json({0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(w.sdks.mediation.viewExtras(sdk::AdViewFormat::Banner, BannerAdManager::Instance().AdUnitId())
                  .at("adaptive_banner"),
              "true");
    ASSERT_EQ(w.sdks.adStage.VisibleViews().size(), 1U);
    EXPECT_EQ(w.sdks.adStage.VisibleViews()[0].position, sdk::AdViewPosition::BottomCenter);
}

// Load and display must stop before the SDK, while hide goes through even though no view was
// created.
TEST_F(AdsTest, WithItsSwitchOffABannerNeitherLoadsNorShowsButStillHides) {
    WorldOptions options;
    options.remote["banner_enabled"] = "false";
    World& w = Start(std::move(options));
    w.ads().LoadBanner(PositionADS::BottomCenter, {1, 1, 1, 1});
    w.ads().DisplayBanner();
    w.ads().HideBanner();
    w.RunMillis(300);
    EXPECT_TRUE(w.sdks.mediation.recorder().Named("CreateAdView").empty());
    EXPECT_TRUE(w.sdks.mediation.recorder().Named("ShowAdView").empty());
    EXPECT_EQ(w.sdks.mediation.recorder().Named("HideAdView").size(), 1U);
}

// Names the view to click; the setup is the same for all four rows.
struct ClickCase {
    const char* name;
    // The beginning of the key under which the stage lists the view. "banner:" also occurs inside
    // "admob_banner:", so only a match at the very start may count.
    const char* viewKeyPrefix;
};

class ViewClick : public AdsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ViewClick, AnyBannerOrRectangleClickSuppressesTheNextResumeAdvert) {
    WorldOptions options;
    options.remote["show_mrec_max"] = "true";
    options.remote["show_collap_ad"] = "true";
    options.remote["show_open_ads_resume"] = "false";
    World& w = Start(std::move(options));
    // All four kinds are loaded whichever one is clicked, so the clicked view is found among the
    // others, as its prefix requires.
    w.ads().LoadBanner(PositionADS::BottomCenter, {1, 1, 1, 1});
    w.ads().LoadMrec();
    w.ads().LoadCollapsible();
    MRecAdmobAdManager::Instance().LoadMRec();
    w.RunMillis(600);
    w.ads().DisplayMRec(PositionADS::Centered);
    MRecAdmobAdManager::Instance().DisplayMRecBanner();
    std::string key;
    for (const auto& [viewKey, view] : w.sdks.adStage.views())
        if (viewKey.rfind(GetParam().viewKeyPrefix, 0) == 0) key = viewKey;
    ASSERT_FALSE(key.empty());
    ASSERT_TRUE(w.sdks.adStage.ClickView(key));
    // Two engine steps, for the click to reach the facade's flag.
    w.RunMillis(40);
    EXPECT_TRUE(w.ads().IsBannerClicked());
    // An interstitial is loaded first, with time to fill at the quick script's 100 ms, so that its
    // absence below is due to the click and not to an empty stock.
    w.ads().LoadInters();
    w.RunMillis(300);
    int continued = 0;
    w.ads().ShowResumeAds([&] { ++continued; });
    w.RunMillis(600);
    // Suppressing the advert must not swallow the caller's continuation, which still runs exactly
    // once. The request also uses up the click: the flag is clear afterwards.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(InterstitialAdManager::Instance().IsShowingAds());
    EXPECT_FALSE(w.ads().IsBannerClicked());
}

INSTANTIATE_TEST_SUITE_P(Views, ViewClick,
                         ::testing::Values(ClickCase{"Banner", "banner:"}, ClickCase{"Rectangle", "mrec:"},
                                           ClickCase{"Collapsible", "admob_banner:"},
                                           ClickCase{"AdmobRectangle", "admob_mrec:"}),
                         CaseName{});

// A rectangle that was never loaded, because its switch is off or nobody asked, displays and
// hides without troubling the SDK; the flag the facade reports still follows the requests.
struct UnloadedRectangleCase {
    const char* name;
    const char* switchValue;
    bool loadAsked;
    // What IsMrecShowing says after DisplayMRec. It is true in the NeverAsked row although no view
    // exists, because the flag records the request; with the switch off the request is not
    // recorded.
    bool showingOnceDisplayed;
};

class UnloadedRectangle : public AdsTest, public ::testing::WithParamInterface<UnloadedRectangleCase> {};

TEST_P(UnloadedRectangle, DisplaysAndHidesWithoutAskingTheSdk) {
    WorldOptions options;
    options.remote["show_mrec_max"] = GetParam().switchValue;
    World& w = Start(std::move(options));
    if (GetParam().loadAsked) w.ads().LoadMrec();
    // Hiding comes first on purpose, so that it is also tried before any display request.
    w.ads().HideMRec();
    w.ads().DisplayMRec(PositionADS::BottomCenter);
    EXPECT_EQ(w.ads().IsMrecShowing(), GetParam().showingOnceDisplayed);
    w.ads().HideMRec();
    EXPECT_FALSE(w.ads().IsMrecShowing());
    w.RunMillis(300);
    // Checked after 300 ms, so a call made late would be seen as well.
    for (const char* call : {"CreateAdView", "UpdateAdViewPosition", "ShowAdView", "HideAdView"})
        EXPECT_TRUE(w.sdks.mediation.recorder().Named(call).empty()) << call;
    EXPECT_FALSE(LogHas(engine::LogLevel::Warning, "was created"));
}

INSTANTIATE_TEST_SUITE_P(Rectangles, UnloadedRectangle,
                         ::testing::Values(UnloadedRectangleCase{"SwitchedOff", "false", true, false},
                                           UnloadedRectangleCase{"NeverAsked", "true", false, true}),
                         CaseName{});

TEST_F(AdsTest, TheSecondSdksRectangleStaysHiddenUntilDisplayedAndALoadFailureHidesIt) {
    WorldOptions options;
    options.remote["show_mrec_max"] = "true";
    sdk::AdmobLoadStep fills;
    fills.latencyMicros = 100'000;
    sdk::AdmobLoadStep fails = fills;
    fails.fill = false;
    // Consumed in order: the first LoadMRec fills and the second fails, both after 100 ms.
    options.admob.bannerView.load = sdk::ScriptedSequence(std::vector<sdk::AdmobLoadStep>{fills, fails});
    World& w = Start(std::move(options));
    MRecAdmobAdManager& rectangle = MRecAdmobAdManager::Instance();
    rectangle.LoadMRec();
    w.RunMillis(300);
    EXPECT_TRUE(w.sdks.adStage.VisibleViews().empty());
    // The event is sent on load, while the view is still hidden, so mrec_show does not mean that
    // the rectangle was seen.
    EXPECT_EQ(w.CountOf("mrec_show"), 1U);
    rectangle.DisplayMRecBanner();
    EXPECT_TRUE(rectangle.IsShowingAds());
    EXPECT_EQ(w.sdks.adStage.VisibleViews().size(), 1U);
    rectangle.LoadMRec();
    w.RunMillis(300);
    // The failed reload takes down a rectangle that was on display, without a call to hide it.
    EXPECT_FALSE(rectangle.IsShowingAds());
    EXPECT_EQ(w.LastEvent("mrec_show_fail")->parameters->at(0), sdk::EventParameter::Text("error", "3"));
}

TEST_F(AdsTest, TheCollapsibleBannerAsksForABottomCollapsibleAndTheFacadeHidesIt) {
    WorldOptions options;
    options.remote["show_collap_ad"] = "true";
    World& w = Start(std::move(options));
    w.ads().LoadCollapsible();
    w.RunMillis(600);
    EXPECT_EQ(w.sdks.admob.recorder().Named("LoadBannerView").at(0).arguments["extras"]["collapsible"], "bottom");
    // Unlike the rectangle above, this banner is on screen as soon as it has loaded, with no
    // display call.
    ASSERT_EQ(w.sdks.adStage.VisibleViews().size(), 1U);
    const sdk::SentAnalyticsEvent* paid = w.LastEvent("ad_impression");
    ASSERT_NE(paid, nullptr);
    // Index 3 is ad_format when the response names its adapter: ad_platform, ad_source and
    // ad_unit_name come first.
    EXPECT_EQ(paid->parameters->at(3), sdk::EventParameter::Text("ad_format", "Collapsible Banner"));
    w.ads().HideCollapsible();
    EXPECT_TRUE(w.sdks.adStage.VisibleViews().empty());
    w.ads().DisplayCollapsible();
    EXPECT_EQ(w.sdks.adStage.VisibleViews().size(), 1U);
}

// What the HUD reads to keep its controls clear: the facade's answer follows what the SDKs have on
// screen at the bottom edge, step by step, and asking creates no manager.
TEST_F(AdsTest, TheFacadeSaysHowMuchOfTheBottomEdgeTheBannersOnScreenTake) {
    WorldOptions options;
    options.remote["show_collap_ad"] = "true";
    World& w = Start(std::move(options));
    EXPECT_EQ(w.ads().BottomBannerHeight(), 0.0F);
    EXPECT_TRUE(w.sdks.admob.recorder().Named("CreateBannerView").empty()) << "asking created the collapsible banner";
    // The steps build on one another, so each height depends on all the actions before it and the
    // order of the table must stay.
    struct Step {
        const char* what;
        std::function<void()> action;
        // Time to run after the action and before the height is read. With 0 the answer must be
        // right at once.
        std::int64_t thenMillis;
        float height;
    };
    // The quick script fills after 100 ms: at 50 ms the banner takes no room, and after another
    // 100 ms it does. Moving it to the top frees the bottom edge, so the heights that follow come
    // from the collapsible banner alone.
    const std::vector<Step> steps{
        {"a banner asked for, still loading", [&] { w.ads().LoadBanner(PositionADS::BottomCenter, {1, 1, 1, 1}); }, 50, 0.0F},
        {"the banner loaded", [] {}, 100, sdk::kAdaptiveBannerHeight},
        {"the banner hidden", [&] { w.ads().HideBanner(); }, 0, 0.0F},
        {"the banner displayed again", [&] { w.ads().DisplayBanner(); }, 0, sdk::kAdaptiveBannerHeight},
        {"a banner at the top instead", [&] { w.ads().LoadBanner(PositionADS::TopCenter, {1, 1, 1, 1}); }, 200, 0.0F},
        {"the collapsible banner loaded", [&] { w.ads().LoadCollapsible(); }, 600, sdk::kAdaptiveBannerHeight},
        {"the collapsible banner hidden", [&] { w.ads().HideCollapsible(); }, 0, 0.0F},
        {"and displayed", [&] { w.ads().DisplayCollapsible(); }, 0, sdk::kAdaptiveBannerHeight},
    };
    for (const Step& step : steps) {
        step.action();
        w.RunMillis(step.thenMillis);
        EXPECT_EQ(w.ads().BottomBannerHeight(), step.height) << step.what;
        // A second opinion taken from the stage rather than the facade. Only banner formats at the
        // bottom centre count, so a rectangle placed there would not be mistaken for one.
        bool bottomView = false;
        for (const sdk::StagedView& view : w.sdks.adStage.VisibleViews())
            bottomView = bottomView || (view.position == sdk::AdViewPosition::BottomCenter && view.format.find("banner") != std::string::npos);
        EXPECT_EQ(bottomView, step.height > 0.0F) << step.what << ": the stage disagrees";
    }
}

}  // namespace
}  // namespace ads_test
