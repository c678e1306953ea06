#include <algorithm>
#include <cstdint>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "engine/kernel/log.h"
#include "game/app/startup/loading_screen.h"
#include "game/app/startup/tests/startup_test_world.h"
#include "game/services/ads/open_ads_manager.h"
#include "game/testing/game_services.h"

namespace startup_test {
namespace {

using MainGame::UI::LoadingScreen;
using nlohmann::json;

// The longest latency a script takes: an hour, for ever as far as start-up goes.
constexpr std::int64_t kForever = 3'600'000;

// Quick services: consent, analytics and the mediation SDK answer within a frame or two.
json QuickScripts() {
    return json{
        {"analytics", {{"dependencyCheck", {{"latencyMs", 0}}}, {"setDefaults", {{"latencyMs", 0}}},
                       {"fetchAndActivate", {{"latencyMs", 0}}}}},
        {"mediation", {{"initialise", {{"latencyMs", 0}}}}},
        {"admob", {{"consent", {{"latencyMs", 0}}}}},
    };
}

struct TimingCase {
    const char* name;
    bool analyticsNeverUp;
    std::int64_t appOpenLoadMs;  // kForever: the advert never leaves Loading
    bool firstOpen;
    std::int64_t unixPhaseMicros;
    // Real times in milliseconds.
    std::int64_t sequenceStart;
    std::int64_t activation;
};

class StartUpTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(StartUpTiming, TheSceneActivatesAtTheFirstCheckThatAllowsItAndLoadingEndsOneSecondLater) {
    const TimingCase& c = GetParam();
    json scripts = QuickScripts();
    if (c.analyticsNeverUp) scripts["analytics"]["dependencyCheck"]["status"] = "UnavailableOther";
    scripts["admob"]["appOpen"]["load"]["latencyMs"] = c.appOpenLoadMs;
    engine::CapturingLogSink log;
    StartupWorld world({scripts, c.unixPhaseMicros, c.firstOpen});

    const Moments moments = RunStartUp(world, 20'000);
    ASSERT_TRUE(moments.sequenceStart && moments.activation && moments.loadingEnd);
    EXPECT_EQ(*moments.sequenceStart, c.sequenceStart);
    EXPECT_EQ(*moments.activation, c.activation);
    EXPECT_EQ(*moments.loadingEnd, c.activation + LoadingScreen::kAfterActivationMillis);
    EXPECT_FLOAT_EQ(LoadingScreen::InstancePrivate->value(), 1.0f);
    // The late cold-start advert is cancelled once the game is on screen.
    EXPECT_TRUE(MainGame::Services::AdsService::Manager::OpenAdsManager::Instance().DontShowOpenAds);
}

// The sequence starts at 40 ms (the consent update answers in the first frame, the form that is
// not needed in the second). Analytics comes up a few frames later, so the sequence waits once
// (200 ms) and loads from 240 ms, checking at 440, 640, ...; without analytics it waits
// 10 x 200 ms and checks at 2240, 2440, ... The unix clock turns each second at
// `unixPhaseMicros`: with 0.7 s the reading taken at 0.04 s belongs to the second that began at
// -0.3 s, so "more than 10" first holds at 10.7 s of real time, and the check of 10.84 s lets the
// scene in; with the clock turning on real whole seconds it first holds at 11.0 s (check 11.04 s).
INSTANTIATE_TEST_SUITE_P(
    StartUp, StartUpTiming,
    ::testing::Values(
        TimingCase{"WorstCaseOffTheWholeSecond", true, kForever, false, 700'000, 40, 10'840},
        TimingCase{"WorstCaseOnTheWholeSecond", true, kForever, false, 0, 40, 11'040},
        // The advert is shown when its load completes, 3 s after the request at 240 ms: the
        // answer comes earlier in the frame of the 3240 ms check, which lets the scene in.
        TimingCase{"AdvertShownAfterThreeSeconds", false, 3000, false, 700'000, 40, 3'240},
        TimingCase{"AdvertShownQuickly", false, 100, false, 700'000, 40, 440},
        // The first open shows no advert: the state is ShowFailed at once.
        TimingCase{"FirstOpen", false, kForever, true, 700'000, 40, 440},
        // Analytics never up, the advert shown quickly: only the 2 s of waiting delay it.
        TimingCase{"AnalyticsNeverUpAdvertQuick", true, 100, false, 700'000, 40, 2'240}),
    CaseName{});

TEST(StartUpSequence, TheBarHoldsAtNineTenthsWhileTheAdvertKeepsTheSceneBack) {
    json scripts = QuickScripts();
    scripts["admob"]["appOpen"]["load"]["latencyMs"] = kForever;
    StartupWorld world({scripts, 0, false});
    world.RunMillis(5000);
    const LoadingScreen& screen = *LoadingScreen::InstancePrivate;
    EXPECT_FALSE(world.GameSceneActive());
    EXPECT_FALSE(screen.IsHidden());
    EXPECT_FLOAT_EQ(screen.value(), 0.9f);
    EXPECT_NEAR(screen.sliderValue(), 0.9f, 1e-3f);
}

TEST(StartUpSequence, TheBarEasesTowardItsTargetAtFiveTimesTheFrameTime) {
    StartupWorld world({QuickScripts(), 0, false});
    world.RunMillis(300);  // the first check (240 ms) set the target to 0.9
    const float before = LoadingScreen::InstancePrivate->sliderValue();
    world.engine.Step(kFrameMicros);
    const float after = LoadingScreen::InstancePrivate->sliderValue();
    const float target = LoadingScreen::InstancePrivate->value();
    EXPECT_NEAR(after, before + (target - before) * 0.1f, 1e-5f);
}

TEST(StartUpSequence, EventsComeInOrderAndTheEverydayAdvertsLoadAfterTheScreenHides) {
    StartupWorld world({QuickScripts(), 0, false});
    const Moments moments = RunStartUp(world, 5000);
    ASSERT_TRUE(moments.loadingEnd);
    world.RunMillis(500);
    const auto names = game_testing::SentEventNames(world.sdks.analytics);
    const auto end = std::find(names.begin(), names.end(), "loading_end");
    ASSERT_NE(end, names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), "loading_end"), 1);
    // The banner, the interstitial and the rewarded advert are asked for once the screen hides.
    std::vector<std::string> formats;
    for (const auto& call : world.sdks.mediation.calls())
        if (call.name == "Load" || call.name == "CreateAdView") formats.push_back(call.arguments.value("format", ""));
    EXPECT_NE(std::find(formats.begin(), formats.end(), "banner"), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), "interstitial"), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), "rewarded"), formats.end());
    EXPECT_TRUE(LoadingScreen::InstancePrivate->IsHidden());
}

// ---------------------------------------------------------------- the consent step

TEST(StartUpConsent, AskingAgainWhileTheStepIsGoingIsIgnoredAndStartUpRunsOnce) {
    json scripts = QuickScripts();
    scripts["admob"]["consent"] = {{"latencyMs", 300}, {"required", true}, {"formLatencyMs", 500}};
    StartupWorld world({scripts, 0, false});
    LoadingScreen& screen = *LoadingScreen::InstancePrivate;
    world.RunMillis(100);
    screen.CheckInitUmp();
    world.RunMillis(400);  // the update has answered; the form is up
    screen.CheckInitUmp();
    world.RunMillis(1000);
    EXPECT_TRUE(screen.sequenceStarted());
    EXPECT_EQ(world.sdks.admob.recorder().Named("RequestConsentInfoUpdate").size(), 1U);
    EXPECT_EQ(world.sdks.admob.recorder().Named("LoadAndShowConsentFormIfRequired").size(), 1U);
    EXPECT_EQ(world.sdks.mediation.recorder().Named("InitializeSdk").size(), 1U);
    // Once it is over, asking again updates the consent but does not start up a second time.
    screen.CheckInitUmp();
    world.RunMillis(1000);
    EXPECT_EQ(world.sdks.admob.recorder().Named("RequestConsentInfoUpdate").size(), 2U);
    EXPECT_EQ(world.sdks.mediation.recorder().Named("InitializeSdk").size(), 1U);
}

struct SilentConsentCase {
    const char* name;
    json consent;
    std::int64_t startsAtMillis;  // when the sequence starts, the time-out having run
};

class StartUpSilentConsent : public ::testing::TestWithParam<SilentConsentCase> {};

TEST_P(StartUpSilentConsent, ASilentConsentServiceHoldsStartUpOnlyUntilItsTimeOut) {
    const SilentConsentCase& c = GetParam();
    json scripts = QuickScripts();
    scripts["admob"]["consent"] = c.consent;
    engine::CapturingLogSink log;
    StartupWorld world({scripts, 0, false});
    LoadingScreen& screen = *LoadingScreen::InstancePrivate;
    world.RunMillis(c.startsAtMillis - 100);
    EXPECT_FALSE(screen.sequenceStarted());
    world.RunMillis(200);
    EXPECT_TRUE(screen.sequenceStarted());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no answer from the consent service"));
    // The late answer changes nothing.
    world.RunMillis(1000);
    EXPECT_EQ(world.sdks.mediation.recorder().Named("InitializeSdk").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, StartUpSilentConsent,
    ::testing::Values(SilentConsentCase{"UpdateNeverAnswers", {{"latencyMs", kForever}}, 10'000},
                      SilentConsentCase{"FormNeverDismissed",
                                        {{"latencyMs", 0}, {"required", true}, {"formLatencyMs", kForever}},
                                        120'020}),
    CaseName{});

}  // namespace
}  // namespace startup_test
