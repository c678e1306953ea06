#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/testing/case_printer.h"
#include "game/services/analytics/in_app_review_service.h"
#include "game/services/analytics/in_app_update_service.h"
#include "game/services/analytics/service_templates.h"
#include "game/services/analytics/tests/services_test_support.h"

namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using MainGame::Services::ServiceTemplateNames;
using MainGame::Services::RatingService::InAppReviewService;
using MainGame::Services::UpdateService::InAppUpdateService;
using services_test::ServicesTest;

// ---------------------------------------------------------------- review

sdk::SdkScripts ReviewScript(sdk::ReviewErrorCode requestError, sdk::ReviewErrorCode launchError) {
    sdk::SdkScripts scripts;
    // Delays are in microseconds: the request is answered after 300 ms and the launch after 1 s.
    // The runs of 400 and 1200 ms in the tests are chosen to get past them, so changing a delay
    // here means changing those runs too.
    scripts.store.requestReview = sdk::ScriptedSequence(sdk::ReviewStep{300'000, requestError});
    scripts.store.launchReview = sdk::ScriptedSequence(sdk::ReviewStep{1'000'000, launchError});
    return scripts;
}

// Creates the review service from its template in a new world. Preparation needs stepped frames,
// so a test that wants a real launch must run the world between Start and Rate.
class InAppReviewTest : public ServicesTest {
protected:
    InAppReviewService& Start(sdk::SdkScripts scripts = ReviewScript(sdk::ReviewErrorCode::NoError,
                                                                     sdk::ReviewErrorCode::NoError)) {
        Restart({}, std::move(scripts));
        world->Create(ServiceTemplateNames::InAppReview);
        EXPECT_TRUE(InAppReviewService::instance);
        return *InAppReviewService::InstancePrivate.get();
    }
    // Asks for a review; true when the fallback was called.
    bool Rate() {
        // The flag is read as soon as RateAndReview returns, so the result covers only a fallback
        // called within that call. False means that the service took the request on itself.
        bool fellBack = false;
        InAppReviewService::instance->RateAndReview([&] { fellBack = true; });
        return fellBack;
    }
};

TEST_F(InAppReviewTest, LaunchesThePreparedReviewOnceAndThenFallsBack) {
    InAppReviewService& service = Start();
    // 400 ms is past the 300 ms that the request takes, so the review information is ready.
    world->RunMillis(400);
    ASSERT_TRUE(service.HasReviewInfo());
    EXPECT_FALSE(Rate());
    // Lets the 1 s launch finish before the shown reviews are counted.
    world->RunMillis(1200);
    EXPECT_EQ(world->sdks.store.reviewsShown(), 1);
    EXPECT_TRUE(Rate());
    // The second request went to the fallback without another launch, so the recorder still holds
    // one.
    EXPECT_EQ(world->sdks.store.recorder().Named("LaunchReviewFlow").size(), 1u);
}

// Here the launch ends in an error and no review is shown, yet the information is used up by the
// attempt and the next request goes to the fallback.
TEST_F(InAppReviewTest, ASecondRequestFallsBackEvenIfTheFirstShowedNothing) {
    Start(ReviewScript(sdk::ReviewErrorCode::NoError, sdk::ReviewErrorCode::InternalError));
    world->RunMillis(400);
    EXPECT_FALSE(Rate());
    world->RunMillis(1200);
    EXPECT_EQ(world->sdks.store.reviewsShown(), 0);
    EXPECT_TRUE(Rate());
}

// Both requests come without a frame between them, so the first launch is still running when the
// second is made.
TEST_F(InAppReviewTest, ASecondRequestDuringTheLaunchFallsBack) {
    Start();
    world->RunMillis(400);
    EXPECT_FALSE(Rate());
    EXPECT_TRUE(Rate()) << "the information is good for one launch only";
}

// The wait decides which state the service is in when asked. After 1000 ms the failed request has
// been answered; after 100 ms the good one, due at 300 ms, is still on its way.
struct FallbackCase {
    const char* name;
    sdk::ReviewErrorCode requestError;
    std::int64_t waitMillis;
};

class InAppReviewFallback : public InAppReviewTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(InAppReviewFallback, CallsTheFallbackAtOnce) {
    Start(ReviewScript(GetParam().requestError, sdk::ReviewErrorCode::NoError));
    world->RunMillis(GetParam().waitMillis);
    // Asked twice because the fallback must answer every such request, not just the first.
    EXPECT_TRUE(Rate());
    EXPECT_TRUE(Rate());
    EXPECT_TRUE(world->sdks.store.recorder().Named("LaunchReviewFlow").empty());
    InAppReviewService::instance->RateAndReview({});  // no fallback given: nothing to call
}

INSTANTIATE_TEST_SUITE_P(Cases, InAppReviewFallback,
                         ::testing::Values(FallbackCase{"PreparationFailed", sdk::ReviewErrorCode::NetworkError, 1000},
                                           FallbackCase{"NotPreparedYet", sdk::ReviewErrorCode::NoError, 100}),
                         services_test::CaseName());

// The rating flag is off at first, is set by opening the store page and stays set until it is
// cleared by SetRating. No frames are needed, since the page does not depend on a prepared review.
TEST_F(InAppReviewTest, OpensTheStorePageAndRemembersTheRating) {
    Start();
    EXPECT_FALSE(InAppReviewService::instance->IsRating());
    InAppReviewService::instance->OpenStoreReview();
    EXPECT_TRUE(InAppReviewService::instance->IsRating());
    EXPECT_EQ(world->sdks.store.openedUrls(), std::vector<std::string>{"market://details?id=com.snorflets.game"});
    // The same opening is also recorded as a store_page event on the engine's timeline, with the
    // link among its fields.
    const auto pages = world->TimelineOf("store_page");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].fields["url"], "market://details?id=com.snorflets.game");
    InAppReviewService::instance->SetRating(false);
    EXPECT_FALSE(InAppReviewService::instance->IsRating());
}

TEST_F(InAppReviewTest, WithoutStoreSdksItFallsBackAndReports) {
    world->engine.RegisterTemplate("BareReview", [](engine::GameObject& root) {
        root.AddComponent<InAppReviewService>(nullptr, nullptr);
    });
    world->Create("BareReview");
    world->RunMillis(1000);
    EXPECT_TRUE(Rate());
    InAppReviewService::instance->OpenStoreReview();
    // The flag is set even though no page could be opened; the missing opener shows up only as an
    // error line.
    EXPECT_TRUE(InAppReviewService::instance->IsRating());
    EXPECT_TRUE(LogHas(LogLevel::Error, "no link opener was given"));
}

// ---------------------------------------------------------------- update

sdk::SdkScripts UpdateScript(sdk::UpdateAvailability availability, int priority,
                             sdk::UpdateErrorCode error = sdk::UpdateErrorCode::NoError) {
    sdk::SdkScripts scripts;
    // The answer comes after 400 ms and carries the availability and the priority together. A
    // failure is scripted through the error code, which by default reports success.
    scripts.store.updateInfo = sdk::ScriptedSequence(sdk::UpdateInfoStep{400'000, error, availability, priority});
    return scripts;
}

// One scripted store answer and the kind of update it must lead to.
struct UpdateCase {
    const char* name;
    sdk::SdkScripts scripts;
    std::optional<std::string> startedType;  // none: nothing started
};

class InAppUpdate : public ServicesTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(InAppUpdate, StartsTheUpdateThePriorityCallsFor) {
    Restart({}, GetParam().scripts);
    world->Create(ServiceTemplateNames::InAppUpdate);
    world->RunMillis(5000);
    // The 5 s run is far longer than the 400 ms answer, so a repeated check would show up in this
    // count.
    EXPECT_EQ(world->sdks.store.recorder().Named("GetAppUpdateInfo").size(), 1u);
    const auto started = world->sdks.store.recorder().Named("StartUpdate");
    // Cases without a type end here, because the checks below need a recorded start to look at.
    if (!GetParam().startedType) {
        EXPECT_TRUE(started.empty());
        return;
    }
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments["type"], *GetParam().startedType);
    EXPECT_EQ(started[0].arguments["allowAssetPackDeletion"], true);
}

// Priorities 0 and 3 give a flexible update, 4 and 5 an immediate one, so the boundary lies
// between 3 and 4. The last three cases use priority 5, which would otherwise start an immediate
// update, so it is the availability or the error that holds it back.
INSTANTIATE_TEST_SUITE_P(
    Priorities, InAppUpdate,
    ::testing::Values(UpdateCase{"Priority3IsFlexible", UpdateScript(sdk::UpdateAvailability::UpdateAvailable, 3), "Flexible"},
                      UpdateCase{"Priority0IsFlexible", UpdateScript(sdk::UpdateAvailability::UpdateAvailable, 0), "Flexible"},
                      UpdateCase{"Priority4IsImmediate", UpdateScript(sdk::UpdateAvailability::UpdateAvailable, 4), "Immediate"},
                      UpdateCase{"Priority5IsImmediate", UpdateScript(sdk::UpdateAvailability::UpdateAvailable, 5), "Immediate"},
                      UpdateCase{"AlreadyInProgress",
                                 UpdateScript(sdk::UpdateAvailability::DeveloperTriggeredUpdateInProgress, 5), std::nullopt},
                      UpdateCase{"NoUpdate", UpdateScript(sdk::UpdateAvailability::UpdateNotAvailable, 5), std::nullopt},
                      UpdateCase{"CheckFailed",
                                 UpdateScript(sdk::UpdateAvailability::UpdateAvailable, 5, sdk::UpdateErrorCode::NetworkError),
                                 std::nullopt}),
    services_test::CaseName());

// The error code appears by name in the line, so the reason for a failed check can be read from
// the log.
TEST_F(ServicesTest, AFailedUpdateCheckIsAnErrorLine) {
    Restart({}, UpdateScript(sdk::UpdateAvailability::UpdateAvailable, 5, sdk::UpdateErrorCode::ApiNotAvailable));
    world->Create(ServiceTemplateNames::InAppUpdate);
    world->RunMillis(1000);
    EXPECT_TRUE(LogHas(LogLevel::Error, "Check update error ApiNotAvailable"));
}

TEST_F(ServicesTest, TheUpdateCheckWaitsForTheFirstStartAndRunsOnce) {
    Restart({}, UpdateScript(sdk::UpdateAvailability::UpdateAvailable, 2));
    world->Create(ServiceTemplateNames::InAppUpdate);
    // Creating the object alone must not ask the store; no frame has been stepped yet. The 6 s run
    // that follows, 300 frames of 20 ms, must yield one check and one start.
    EXPECT_TRUE(world->sdks.store.recorder().Named("GetAppUpdateInfo").empty());
    world->RunMillis(6000);
    EXPECT_EQ(world->sdks.store.recorder().Named("GetAppUpdateInfo").size(), 1u);
    EXPECT_EQ(world->sdks.store.recorder().Named("StartUpdate").size(), 1u);
}

// Uses the fixture's first world and adds the component directly with a null SDK. Unlike the
// review service without an opener, it stays silent: no store call and no error line.
TEST_F(ServicesTest, WithoutAnUpdateSdkTheComponentDoesNothing) {
    world->engine.CreateGameObject("Updater").AddComponent<InAppUpdateService>(nullptr);
    world->RunMillis(1000);
    EXPECT_TRUE(world->sdks.store.calls().empty());
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ServicesTest, AnUpdaterDestroyedMidCheckIsSafe) {
    Restart({}, UpdateScript(sdk::UpdateAvailability::UpdateAvailable, 5));
    engine::GameObject& updater = world->Create(ServiceTemplateNames::InAppUpdate);
    // 100 ms is enough to send the check, but its answer is due only at 400 ms, so the object is
    // destroyed while the check is under way.
    world->RunMillis(100);
    world->engine.Destroy(updater);
    // Runs past the moment when the answer would arrive. With priority 5 a live updater would
    // start an immediate update then, so an empty record shows that the answer had no effect.
    world->RunMillis(1000);
    EXPECT_TRUE(world->sdks.store.recorder().Named("StartUpdate").empty());
}

}  // namespace
