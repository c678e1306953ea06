/*
 * Drives app-open adverts through LoadAndShowIfAvailable, whose first argument is false for a cold
 * start and true for a return to the application. The two paths obey different rules: a cold start
 * looks at the remote switch and the stored first-open mark, a return at the resume setting and
 * the banner flag. The outcome is read from openAdsState, the stored preferences and the recorded
 * load calls, after enough time has been run for the load, the show or the close.
 */
#include <string>
#include <vector>

#include "game/core/preference_service.h"
#include "game/services/ads/open_ads_manager.h"
#include "game/services/ads/tests/ads_test_world.h"

namespace ads_test {
namespace {

using MainGame::Services::PreferenceService;
using MainGame::Services::AdsService::AdService;
using MainGame::Services::AdsService::Manager::OpenAdsManager;
using MainGame::Services::AdsService::Manager::OpenAdsState;

OpenAdsManager& OpenAds() { return OpenAdsManager::Instance(); }

struct ColdStartCase {
    const char* name;
    const char* switchOn;
    const char* firstOpenAllowed;
    bool firstOpen;
    OpenAdsState state;  // after the load would have completed
    bool firstOpenAfter;
};

class ColdStart : public AdsTest, public ::testing::WithParamInterface<ColdStartCase> {};

TEST_P(ColdStart, TheSwitchAndTheFirstOpenRuleDecide) {
    const ColdStartCase& c = GetParam();
    WorldOptions options;
    options.remote["show_open_ads"] = c.switchOn;
    options.remote["show_open_ads_first_open"] = c.firstOpenAllowed;
    World& w = Start(std::move(options));
    // Clears the first-open mark before the request, which turns the run into a later start;
    // without this call the world counts as opened for the first time.
    if (!c.firstOpen) PreferenceService::Instance().UpdateFirstOpen();
    OpenAds().LoadAndShowIfAvailable(false, {});
    w.RunMillis(1000);
    EXPECT_EQ(OpenAds().openAdsState, c.state);
    EXPECT_EQ(PreferenceService::Instance().IsFirstOpen(), c.firstOpenAfter);
    EXPECT_EQ(w.sdks.admob.fullScreenOnScreen(), c.state == OpenAdsState::ShowSuccess);
}

// The rows fix the order of the rules. A first open that is refused still uses up the mark, so the
// next start may show an advert, but with the switch off the mark is not touched and the first
// open is still to come.
INSTANTIATE_TEST_SUITE_P(
    Rules, ColdStart,
    ::testing::Values(ColdStartCase{"FirstOpenRefused", "true", "false", true, OpenAdsState::ShowFailed, false},
                      ColdStartCase{"FirstOpenAllowed", "true", "true", true, OpenAdsState::ShowSuccess, false},
                      ColdStartCase{"LaterStart", "true", "false", false, OpenAdsState::ShowSuccess, false},
                      ColdStartCase{"SwitchedOffKeepsTheMark", "false", "true", true, OpenAdsState::ShowFailed, true}),
    CaseName{});

TEST_F(AdsTest, AColdStartAdvertThatArrivesTooLateStaysLoadedButUnshown) {
    World& w = Start();
    PreferenceService::Instance().UpdateFirstOpen();
    OpenAds().LoadAndShowIfAvailable(false, {});
    w.RunMillis(300);
    // Raised 300 ms in, while the advert is still loading, so the load finds it on completion and
    // does not show. The state then stays at Loading although nothing is loading any more, so
    // Loading alone is no proof of a load under way.
    OpenAds().DontShowOpenAds = true;
    w.RunMillis(2000);
    EXPECT_EQ(OpenAds().openAdsState, OpenAdsState::Loading);
    EXPECT_FALSE(w.sdks.admob.fullScreenOnScreen());
    EXPECT_EQ(w.sdks.admob.recorder().Named("LoadAppOpenAd").size(), 1U);
}

TEST_F(AdsTest, ClosingAResumeAdvertStartsTheInterstitialIntervalAndAColdStartOneDoesNot) {
    World& w = Start();
    PreferenceService::Instance().UpdateFirstOpen();
    OpenAds().LoadAndShowIfAvailable(false, {});
    w.RunMillis(5000);
    EXPECT_EQ(PreferenceService::Instance().GetLastTimeShowInters(), 0);
    EXPECT_FALSE(OpenAds().IsShowingAds()) << "500 ms after the close";
    int continued = 0;
    OpenAds().LoadAndShowIfAvailable(true, [&] { ++continued; });
    w.RunMillis(500);
    EXPECT_TRUE(OpenAds().IsShowingAds());
    w.RunMillis(4000);
    EXPECT_EQ(continued, 1);
    // The request was 4.5 s ago and the advert was on screen by 0.5 s, so a time stored at the
    // show would be about 4 s old and fail this bound of 2.
    EXPECT_GE(PreferenceService::Instance().GetLastTimeShowInters(), w.UnixNow() - 2);
}

struct ResumeCase {
    const char* name;
    const char* resumeAds;
    bool bannerClicked;
    bool flagAfter;
};

class ResumeWithoutAdvert : public AdsTest, public ::testing::WithParamInterface<ResumeCase> {};

// Both rows run the continuation inside the call and load nothing. The tapped banner excuses one
// return and its flag is cleared, while with resume_ads off the flag stays set, so that setting is
// checked before the flag is consumed. The later wait catches a second, delayed call.
TEST_P(ResumeWithoutAdvert, TheContinuationRunsAtOnce) {
    const ResumeCase& c = GetParam();
    WorldOptions options;
    options.remote["resume_ads"] = c.resumeAds;
    World& w = Start(std::move(options));
    AdService::isBannerClick = c.bannerClicked;
    int continued = 0;
    OpenAds().LoadAndShowIfAvailable(true, [&] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(AdService::isBannerClick, c.flagAfter);
    w.RunMillis(2000);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(w.sdks.admob.recorder().Named("LoadAppOpenAd").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeWithoutAdvert,
                         ::testing::Values(ResumeCase{"BannerJustTapped", "true", true, false},
                                           ResumeCase{"ResumeAdsOff", "false", true, true}),
                         CaseName{});

TEST_F(AdsTest, AFailingReloadNeverCallsAnOldContinuationAgain) {
    WorldOptions options;
    sdk::AdmobLoadStep fills;
    fills.latencyMicros = 100'000;
    // Copied from the filling step so that it keeps the latency of 100,000 microseconds, which is
    // 100 ms; the failure then arrives later and not inside the load call.
    sdk::AdmobLoadStep fails = fills;
    fails.fill = false;
    fails.answer = sdk::AppOpenAnswer::Error;
    options.admob.appOpenLoad = sdk::ScriptedSequence(std::vector<sdk::AdmobLoadStep>{fills, fails});
    World& w = Start(std::move(options));
    int continued = 0;
    OpenAds().LoadAndShowIfAvailable(true, [&] { ++continued; });
    w.RunMillis(4000);  // shown, closed; 500 ms later a background reload fails, and so on
    EXPECT_EQ(continued, 1);
    w.RunMillis(5000);
    EXPECT_EQ(continued, 1);
    // Three loads are the one that was shown, the first failed reload and at least one retry. Each
    // failure is a chance to run the stored continuation again, so the count of 1 above shows it
    // is dropped after use.
    EXPECT_GE(w.sdks.admob.recorder().Named("LoadAppOpenAd").size(), 3U) << "it keeps retrying";
    EXPECT_EQ(OpenAds().openAdsState, OpenAdsState::ShowFailed);
}

TEST_F(AdsTest, AnAppOpenAdvertWithoutResponseInformationStillReportsItsRevenue) {
    WorldOptions options;
    sdk::AdmobShowStep show;
    show.response = false;
    // Revenue arrives in millionths of the currency unit: 2500 / 1,000,000 = 0.0025. The full
    // parameter list is compared, so details that depend on the response information must be left
    // out, not sent empty.
    show.paidMicros = 2500;
    options.admob.appOpenShow = sdk::ScriptedSequence(show);
    World& w = Start(std::move(options));
    PreferenceService::Instance().UpdateFirstOpen();
    OpenAds().LoadAndShowIfAvailable(false, {});
    w.RunMillis(1500);
    const sdk::SentAnalyticsEvent* impression = w.LastEvent("ad_impression");
    ASSERT_NE(impression, nullptr);
    EXPECT_EQ(*impression->parameters,
              (std::vector<sdk::EventParameter>{sdk::EventParameter::Text("ad_platform", "Admob"),
                                                sdk::EventParameter::Text("ad_format", "Open Ads"),
                                                sdk::EventParameter::Text("currency", "USD"),
                                                sdk::EventParameter::Double("value", 0.0025)}));
    ASSERT_FALSE(w.sdks.attribution.sentRevenue().empty());
    EXPECT_DOUBLE_EQ(w.sdks.attribution.sentRevenue().back().record.revenue, 0.0025);
}

}  // namespace
}  // namespace ads_test
