/*
 * Runs the two scripted advert SDKs against a shared engine and advert stage, and checks what the
 * game would see: which callbacks arrive, in what order, and whether the application is paused at
 * that moment. Each test builds an SDK from a short JSON script, makes calls, lets time pass with
 * RunMillis and then compares the recorded callbacks or the state of the stage. The waits are
 * chosen around the scripted latencies, so changing a number in a script usually means changing
 * the wait after it. The mediation SDK comes first, then the second SDK with its app open adverts,
 * banner views and consent form, and last a script full of mistakes.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/component.h"
#include "sdk/ads/scripted_admob_sdk.h"
#include "sdk/ads/scripted_mediation_sdk.h"
#include "sdk/tests/sdk_test_support.h"

namespace sdk::testing {
namespace {

using engine::LogLevel;

// Fixture for both SDKs. The stage is a member, so it outlives the SDKs that the test bodies
// create as locals and hand it to.
class AdsSdkTest : public SdkTest {
protected:
    // Records whether the application was paused at each of the listener's callbacks.
    FullScreenAdListener RecordingListener(std::vector<std::string>& seen) {
        FullScreenAdListener listener;
        // Each callback holds its own copy of this lambda, but all copies write to the caller's
        // vector through the reference, so that vector must live as long as callbacks can arrive.
        // The suffix is decided when the callback runs: a close reported before the application
        // resumes becomes "hidden(paused)", one reported after it becomes "hidden".
        auto note = [this, &seen](const char* what) {
            seen.push_back(std::string(what) + (engine.applicationPaused() ? "(paused)" : ""));
        };
        listener.onLoaded = [note](const std::string&, const MediationAdInfo&) { note("loaded"); };
        listener.onLoadFailed = [note](const std::string&, const MediationErrorInfo& e) {
            // The pointer belongs to a temporary string that lives until the end of this
            // statement; note copies the text before then.
            note(("failed:" + std::string(MediationErrorName(e.code))).c_str());
        };
        listener.onDisplayed = [note](const std::string&, const MediationAdInfo&) { note("displayed"); };
        listener.onClicked = [note](const std::string&, const MediationAdInfo&) { note("clicked"); };
        listener.onHidden = [note](const std::string&, const MediationAdInfo&) { note("hidden"); };
        listener.onDisplayFailed = [note](const std::string&, const MediationErrorInfo& e, const MediationAdInfo&) {
            note(("display_failed:" + std::string(MediationErrorName(e.code))).c_str());
        };
        listener.onRevenuePaid = [note](const std::string&, const std::optional<MediationAdInfo>&) { note("paid"); };
        listener.onRewardReceived = [note](const std::string&, const MediationReward&, const MediationAdInfo&) {
            note("reward");
        };
        return listener;
    }

    AdStage stage;
};

// Text that is not JSON makes parse throw and fails the test, whereas valid JSON with bad fields
// reaches FromJson, which reports them and keeps its defaults.
MediationScript ScriptOf(const char* json) { return MediationScript::FromJson(nlohmann::json::parse(json)); }

TEST_F(AdsSdkTest, InitialisationAnswersAfterItsDelayOrNever) {
    ScriptedMediationSdk sdk(engine, stage, ScriptOf(R"({"initialise": [{"latencyMs": 300}]})"));
    bool started = false;
    sdk.InitializeSdk([&] { started = true; });
    EXPECT_FALSE(started);
    // The two waits bracket the 300 ms latency: 280 ms is too early, and 280 + 40 = 320 ms is past
    // it.
    RunMillis(280);
    EXPECT_FALSE(started);
    RunMillis(40);
    EXPECT_TRUE(started);
    EXPECT_TRUE(sdk.IsInitialized());

    ScriptedMediationSdk never(engine, stage, ScriptOf(R"({"initialise": {"never": true}})"));
    bool neverStarted = false;
    never.InitializeSdk([&] { neverStarted = true; });
    RunMillis(5000);
    EXPECT_FALSE(neverStarted);
}

// The unit "a" has its own list of two load steps, and "b" falls to the "*" entry. The expected
// list has one entry for each load that was taken up: before the start, the scripted NoFill, the
// fill of "b", and the load made offline.
TEST_F(AdsSdkTest, LoadsFollowTheUnitsScriptsAndFailBeforeStartOrOffline) {
    ScriptedMediationSdk sdk(engine, stage, ScriptOf(R"({
        "initialise": {"latencyMs": 0},
        "units": {"a": {"load": [{"fill": false, "error": "NoFill", "latencyMs": 100}, {"latencyMs": 100}]},
                  "*": {"load": {"latencyMs": 50}}}})"));
    std::vector<std::string> seen;
    sdk.SetListener(FullScreenFormat::Interstitial, RecordingListener(seen));
    // Ends as Unspecified without using up a step of the script: the first load after the start
    // still gets the NoFill of step one.
    sdk.Load(FullScreenFormat::Interstitial, "a");  // before start
    RunMillis(200);
    sdk.InitializeSdk({});
    RunMillis(20);
    sdk.Load(FullScreenFormat::Interstitial, "a");
    sdk.Load(FullScreenFormat::Interstitial, "a");  // already loading: ignored
    // Only the failure from before the start is here; the load of "a" is still waiting out its 100
    // ms. Had the repeated load been taken up as well, the final list would hold an extra entry.
    EXPECT_TRUE(seen.size() == 1);
    RunMillis(200);
    sdk.Load(FullScreenFormat::Interstitial, "b");
    RunMillis(100);
    EXPECT_TRUE(sdk.IsReady(FullScreenFormat::Interstitial, "b"));
    EXPECT_FALSE(sdk.IsReady(FullScreenFormat::Interstitial, "a"));
    engine.SetInternetReachability(engine::NetworkReachability::NotReachable);
    // The next step of "a" would fill, so NoNetwork shows that being offline wins over the script.
    sdk.Load(FullScreenFormat::Interstitial, "a");
    RunMillis(200);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed:Unspecified", "failed:NoFill", "loaded", "failed:NoNetwork"}));
}

// One order of closing: resumeOrder is pasted into the JSON as it stands, and expected is the
// complete list of callbacks from the show to the late reward.
struct CloseOrderCase {
    const char* name;
    const char* resumeOrder;
    std::vector<std::string> expected;
};

class FullScreenClose : public AdsSdkTest, public ::testing::WithParamInterface<CloseOrderCase> {};

TEST_P(FullScreenClose, PausesWhileOnScreenAndResumesInTheScriptedOrder) {
    const CloseOrderCase& c = GetParam();
    // The JSON is joined in a temporary string, which stays alive until ScriptOf has parsed it, so
    // passing c_str() is sound here.
    ScriptedMediationSdk sdk(engine, stage, ScriptOf((std::string(R"({"initialise": {"latencyMs": 0},
        "resumeOrder": ")") + c.resumeOrder + R"(",
        "units": {"*": {"load": {"latencyMs": 10},
                        "show": {"latencyMs": 100, "closeAfterMs": 1000, "reward": "AfterHidden", "rewardAfterMs": 300,
                                 "clickAfterMs": 200}}}})").c_str()));
    std::vector<std::string> seen;
    sdk.SetListener(FullScreenFormat::Rewarded, RecordingListener(seen));
    sdk.InitializeSdk({});
    RunMillis(20);
    sdk.Load(FullScreenFormat::Rewarded, "r");
    RunMillis(50);
    // Drops the "loaded" entry, so that the final comparison covers the show alone.
    seen.clear();
    const std::uint64_t number = sdk.Show(FullScreenFormat::Rewarded, "r");
    EXPECT_EQ(number, 1U);
    EXPECT_TRUE(seen.empty()) << "nothing answers inside the call";
    EXPECT_FALSE(sdk.IsReady(FullScreenFormat::Rewarded, "r")) << "a shown advert is used up";
    // Past the 100 ms show latency but well short of the 1000 ms close, so the advert must be on
    // screen. The ASSERT that follows guards the dereference of fullScreen().
    RunMillis(150);
    ASSERT_TRUE(stage.fullScreen());
    EXPECT_EQ(stage.fullScreen()->format, "rewarded");
    // Even laid end to end, latency, close and reward take 100 + 1000 + 300 = 1400 ms, and the two
    // waits add up to 1650 ms, so the late reward is in the list too.
    RunMillis(1500);
    EXPECT_FALSE(stage.fullScreen());
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_EQ(seen, c.expected);
}

// The two orders differ in one entry: "hidden" has no suffix when the application resumes first
// and reads "hidden(paused)" when the callback comes first. The reward arrives 300 ms later, after
// the resume in both cases, so it has no suffix in either.
INSTANTIATE_TEST_SUITE_P(
    Orders, FullScreenClose,
    ::testing::Values(CloseOrderCase{"ResumeThenHidden", "ResumeThenHidden",
                                     {"displayed(paused)", "paid(paused)", "clicked(paused)", "hidden", "reward"}},
                      CloseOrderCase{"HiddenThenResume", "HiddenThenResume",
                                     {"displayed(paused)", "paid(paused)", "clicked(paused)", "hidden(paused)", "reward"}}),
    CaseName{});

// Covers two ways to fail. The first Show has no loaded advert and reports FullscreenAdNotReady;
// the second has one, but the script makes it fail with AdDisplayFailed. Neither may leave the
// application paused.
TEST_F(AdsSdkTest, ShowingWhatIsNotReadyOrScriptedToFailReportsADisplayFailure) {
    ScriptedMediationSdk sdk(engine, stage, ScriptOf(R"({"initialise": {"latencyMs": 0},
        "units": {"*": {"load": {"latencyMs": 10}, "show": {"fail": "AdDisplayFailed"}}}})"));
    std::vector<std::string> seen;
    sdk.SetListener(FullScreenFormat::Interstitial, RecordingListener(seen));
    sdk.InitializeSdk({});
    RunMillis(20);
    sdk.Show(FullScreenFormat::Interstitial, "i");
    sdk.Load(FullScreenFormat::Interstitial, "i");
    RunMillis(50);
    sdk.Show(FullScreenFormat::Interstitial, "i");
    RunMillis(300);
    EXPECT_EQ(seen, (std::vector<std::string>{"display_failed:FullscreenAdNotReady", "loaded",
                                              "display_failed:AdDisplayFailed"}));
    EXPECT_FALSE(engine.applicationPaused());
}

// The script asks for a close after 100 ms, yet the stage setting overrides it: the advert is
// still up after 3000 ms and has no closing time. CloseFullScreen then ends it and resumes the
// application before returning, and a second call returns false because nothing is left to close.
TEST_F(AdsSdkTest, APersonClosesTheAdvertWhenTheStageSaysSo) {
    stage.SetClosedByPerson(true);
    ScriptedMediationSdk sdk(engine, stage, ScriptOf(R"({"initialise": {"latencyMs": 0},
        "units": {"*": {"load": {"latencyMs": 10}, "show": {"closeAfterMs": 100}}}})"));
    std::vector<std::string> seen;
    sdk.SetListener(FullScreenFormat::Interstitial, RecordingListener(seen));
    sdk.InitializeSdk({});
    RunMillis(20);
    sdk.Load(FullScreenFormat::Interstitial, "i");
    RunMillis(50);
    sdk.Show(FullScreenFormat::Interstitial, "i");
    RunMillis(3000);
    ASSERT_TRUE(stage.fullScreen());
    EXPECT_FALSE(stage.fullScreen()->closesAtMicros);
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_TRUE(stage.CloseFullScreen());
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_FALSE(stage.CloseFullScreen());
    EXPECT_EQ(seen.back(), "hidden");
}

// Position, extra parameter and colour are set before the load and must still be there once the
// view appears. ShowAdView before the load has finished only marks the wish: the view becomes
// visible when the 100 ms load ends, without a second call.
TEST_F(AdsSdkTest, AdViewsKeepTheirPositionColourAndExtrasAndReportClicks) {
    ScriptedMediationSdk sdk(engine, stage, ScriptOf(R"({"initialise": {"latencyMs": 0},
        "units": {"*": {"load": {"latencyMs": 100}}}})"));
    std::vector<std::string> seen;
    AdViewListener listener;
    listener.onLoaded = [&](const std::string&, const MediationAdInfo&) { seen.push_back("loaded"); };
    listener.onClicked = [&](const std::string&, const MediationAdInfo&) { seen.push_back("clicked"); };
    sdk.SetListener(AdViewFormat::Banner, listener);
    sdk.InitializeSdk({});
    RunMillis(20);
    sdk.CreateAdView(AdViewFormat::Banner, "b", AdViewPosition::TopCenter);
    sdk.SetAdViewExtraParameter(AdViewFormat::Banner, "b", "adaptive_banner", "true");
    sdk.SetAdViewBackgroundColor(AdViewFormat::Banner, "b", AdColor{1, 1, 1, 1});
    sdk.LoadAdView(AdViewFormat::Banner, "b");
    sdk.ShowAdView(AdViewFormat::Banner, "b");
    EXPECT_TRUE(stage.VisibleViews().empty()) << "not drawn before it has loaded";
    // A click on a view that is not yet drawn is refused and must leave no trace, which is why the
    // final list holds a single "clicked".
    EXPECT_FALSE(sdk.ClickAdView(AdViewFormat::Banner, "b"));
    RunMillis(150);
    ASSERT_EQ(stage.VisibleViews().size(), 1U);
    EXPECT_EQ(stage.VisibleViews()[0].position, AdViewPosition::TopCenter);
    EXPECT_EQ(stage.VisibleViews()[0].background, (AdColor{1, 1, 1, 1}));
    EXPECT_EQ(sdk.viewExtras(AdViewFormat::Banner, "b").at("adaptive_banner"), "true");
    // The stage knows views by key, so the click goes in through the stage here and must find its
    // way back to the SDK's listener.
    EXPECT_TRUE(stage.ClickView(ScriptedMediationSdk::ViewKey(AdViewFormat::Banner, "b")));
    RunMillis(20);
    sdk.HideAdView(AdViewFormat::Banner, "b");
    EXPECT_TRUE(stage.VisibleViews().empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "clicked"}));
}

// ---------------------------------------------------------------- the second SDK

AdmobScript AdmobOf(const char* json) { return AdmobScript::FromJson(nlohmann::json::parse(json)); }

// One answer to a load: ad and error tell whether the callback receives an advert and whether it
// receives an error. Both are false for "Neither", so the absence of an error does not prove that
// there is an advert.
struct AppOpenCase {
    const char* name;
    const char* load;
    bool ad;
    bool error;
};

class AppOpenLoad : public AdsSdkTest, public ::testing::WithParamInterface<AppOpenCase> {};

TEST_P(AppOpenLoad, CompletesWithAnAdvertAnErrorOrNeither) {
    const AppOpenCase& c = GetParam();
    ScriptedAdmobSdk sdk(engine, stage, AdmobOf((std::string(R"({"appOpen": {"load": )") + c.load + "}}").c_str()));
    // Stays empty until the callback runs, which keeps "not answered yet" apart from an answer
    // with neither advert nor error, stored as a pair of two false values.
    std::optional<std::pair<bool, bool>> answer;
    sdk.LoadAppOpenAd("u", {}, [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdmobError> error) {
        answer = std::pair(ad != nullptr, error.has_value());
    });
    EXPECT_FALSE(answer);
    RunMillis(1000);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->first, c.ad);
    EXPECT_EQ(answer->second, c.error);
}

INSTANTIATE_TEST_SUITE_P(Answers, AppOpenLoad,
                         ::testing::Values(AppOpenCase{"Advert", R"({"latencyMs": 500})", true, false},
                                           AppOpenCase{"NoFill", R"({"fill": false})", false, true},
                                           AppOpenCase{"Neither", R"({"answer": "Neither"})", false, false}),
                         CaseName{});

// Follows one advert from load to close. The Show at the start displays it after 50 ms, and the
// repeated Show 100 ms in fails without disturbing it, so "failed" stands between "paid:1500" and
// "closed". The close comes at about 50 + 500 = 550 ms, inside the 800 ms waited in all.
TEST_F(AdsSdkTest, AnAppOpenAdvertShowsOnceWithItsPaidValueAndPausesUntilClosed) {
    ScriptedAdmobSdk sdk(engine, stage, AdmobOf(R"({"appOpen": {"load": {"latencyMs": 10},
        "show": {"latencyMs": 50, "closeAfterMs": 500, "paidMicros": 1500, "adapter": false}}})"));
    std::shared_ptr<AppOpenAd> ad;
    sdk.LoadAppOpenAd("u", {}, [&](std::shared_ptr<AppOpenAd> loaded, std::optional<AdmobError>) { ad = loaded; });
    RunMillis(50);
    ASSERT_TRUE(ad);
    std::vector<std::string> seen;
    // The handlers are given by position: paid, closed, failed. The close handler notes whether
    // the application is still paused, and the expected plain "closed" means that it has resumed
    // by then.
    ad->SetEvents({[&](const AdmobAdValue& v) { seen.push_back("paid:" + std::to_string(v.valueMicros)); },
                   [&] { seen.push_back(engine.applicationPaused() ? "closed(paused)" : "closed"); },
                   [&](const AdmobError&) { seen.push_back("failed"); }});
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    // The advert counts as used from the call itself, before the 50 ms latency has put it on
    // screen.
    EXPECT_FALSE(ad->CanShowAd());
    RunMillis(100);
    EXPECT_TRUE(engine.applicationPaused());
    ad->Show();  // used up
    RunMillis(700);
    EXPECT_EQ(seen, (std::vector<std::string>{"paid:1500", "failed", "closed"}));
    ASSERT_TRUE(ad->GetResponseInfo());
    EXPECT_FALSE(ad->GetResponseInfo()->loadedAdapter);
}

// Both views load in 100 ms, but the rectangle is hidden while its load is under way and must not
// appear when the load ends. Showing it later makes it visible at once, with no new load, and two
// views may share the same position.
TEST_F(AdsSdkTest, BannerViewsLoadWithTheirExtrasAndStayHiddenWhenHidden) {
    ScriptedAdmobSdk sdk(engine, stage, AdmobOf(R"({"bannerView": {"load": {"latencyMs": 100}}})"));
    auto collapsible = sdk.CreateBannerView("c", BannerViewSize::AnchoredAdaptiveFullWidth, AdViewPosition::BottomCenter);
    auto rectangle = sdk.CreateBannerView("m", BannerViewSize::MediumRectangle, AdViewPosition::BottomCenter);
    int clicks = 0;
    collapsible->SetEvents({{}, {}, [&] { ++clicks; }, {}});
    AdmobRequest request;
    request.extras["collapsible"] = "bottom";
    collapsible->LoadAd(request);
    rectangle->LoadAd({});
    rectangle->Hide();
    RunMillis(150);
    ASSERT_EQ(stage.VisibleViews().size(), 1U);
    EXPECT_EQ(stage.VisibleViews()[0].format, "admob_banner");
    // Index 0 is the load of "c", which was asked for first and is the one that carries the extra.
    EXPECT_EQ(sdk.recorder().Named("LoadBannerView")[0].arguments["extras"]["collapsible"], "bottom");
    EXPECT_TRUE(sdk.ClickBannerView("c"));
    RunMillis(20);
    EXPECT_EQ(clicks, 1);
    rectangle->Show();
    EXPECT_EQ(stage.VisibleViews().size(), 2U);
}

// One person's way through the consent form: script is the whole "consent" part, and the other
// fields are the status and answers expected once the flow has ended.
struct ConsentCase {
    const char* name;
    const char* script;
    ConsentStatus status;
    bool personalisedAds;
    bool doNotSell;
};

class ConsentFlow : public AdsSdkTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFlow, TheFormGivesThePersonsAnswer) {
    const ConsentCase& c = GetParam();
    ScriptedAdmobSdk sdk(engine, stage, AdmobOf((std::string(R"({"consent": )") + c.script + "}").c_str()));
    int answered = 0;
    // The form is asked for from inside the callback of the update, the order a game has to
    // follow. Both callbacks ignore their error, so a form that fails still counts as answered,
    // and the count of exactly 1 rules out a second callback.
    sdk.RequestConsentInfoUpdate([&](std::optional<AdmobError>) {
        sdk.LoadAndShowConsentFormIfRequired([&](std::optional<AdmobError>) { ++answered; });
    });
    EXPECT_EQ(answered, 0);
    RunMillis(3000);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(sdk.GetConsentStatus(), c.status);
    EXPECT_EQ(sdk.GetConsentAnswer().personalisedAds, c.personalisedAds);
    EXPECT_EQ(sdk.GetConsentAnswer().doNotSell, c.doNotSell);
}

// "FormFails" is the telling case: its script refuses personalised ads, but the form never
// delivers that answer, so personalisedAds stays true and the status stays Required. "Declined"
// has the same refusal with a form that works, and there it takes effect.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentFlow,
    ::testing::Values(ConsentCase{"NotRequired", R"({"required": false})", ConsentStatus::NotRequired, true, false},
                      ConsentCase{"Declined", R"({"required": true, "personalisedAds": false, "doNotSell": true})",
                                  ConsentStatus::Obtained, false, true},
                      ConsentCase{"FormFails", R"({"required": true, "formError": "closed", "personalisedAds": false})",
                                  ConsentStatus::Required, true, false}),
    CaseName{});

// Mixes wrong values, an unknown field and a valid null in a single script. One mistake must not
// discard its neighbours: the unit "*" still exists, and each bad field falls back by itself, such
// as the latency of -3 ms, which becomes the default 500,000 microseconds.
TEST_F(AdsSdkTest, ABadScriptIsReportedAndItsDefaultsKept) {
    const MediationScript script = ScriptOf(R"({"resumeOrder": "Sideways", "units": {"*": {"load": {"fill": "yes",
        "latencyMs": -3}, "show": {"reward": "Sometimes", "closeAfterMs": null}}}, "extra": 1})");
    EXPECT_EQ(script.resumeOrder, ResumeOrder::ResumeThenHidden);
    const MediationUnitScript& any = script.units.at("*");
    EXPECT_TRUE(any.load.first().fill);
    EXPECT_EQ(any.load.first().latencyMicros, 500'000);
    EXPECT_EQ(any.show.first().reward, RewardTiming::BeforeHidden);
    EXPECT_FALSE(any.show.first().closeAfterMicros) << "null means a person closes it";
    // The fragments are dotted paths, so a report has to say where in the script the mistake is
    // and not just that there was one.
    for (const char* fragment : {"resumeOrder", "units.*.load.fill", "units.*.load.latencyMs", "show.reward", "extra"})
        EXPECT_TRUE(LogHas(LogLevel::Error, fragment)) << fragment;
}

}  // namespace
}  // namespace sdk::testing
