/*
 * Takes ScriptedStoreSdk through its review, store page and update flows and checks the time,
 * error and side effects of the results. The flow tests script latencies and outcomes, start a
 * call whose callback fills an optional, and step the engine to just before and just after the due
 * time. Launching a review and starting an update need the information from an earlier request, so
 * those tests run in two stages. The last test checks how a script is read from JSON.
 */
#include <optional>
#include <string>

#include "engine/testing/case_printer.h"
#include "sdk/store/scripted_store_sdk.h"
#include "sdk/tests/sdk_test_support.h"

namespace sdk::testing {
namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using StoreTest = SdkTest;

// ---------------------------------------------------------------- review

struct ReviewCase {
    const char* name;
    // When this is an error the test ends after the request, so launchError has no effect in that
    // case.
    ReviewErrorCode requestError;
    ReviewErrorCode launchError;
    // Whether the review must count in reviewsShown(), which takes both steps succeeding.
    bool shown;
};

class ReviewFlow : public StoreTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewFlow, RequestThenLaunchFollowTheScript) {
    const ReviewCase& c = GetParam();
    StoreScript script;
    script.requestReview = ScriptedSequence(ReviewStep{300'000, c.requestError});
    script.launchReview = ScriptedSequence(ReviewStep{1'000'000, c.launchError});
    ScriptedStoreSdk sdk(engine, std::move(script));

    // The optional tells "not called yet" from any result, an error included.
    std::optional<ReviewFlowResult> requested;
    sdk.RequestReviewFlow([&](const ReviewFlowResult& r) { requested = r; });
    EXPECT_FALSE(requested);
    // Frames are 10 ms, so this stops one frame short of the scripted 300 ms; the 20 ms below go
    // one frame past it.
    RunMillis(290);
    EXPECT_FALSE(requested);
    RunMillis(20);
    ASSERT_TRUE(requested);
    EXPECT_EQ(requested->error, c.requestError);
    // The information is there exactly when the request succeeded. Without it there is nothing to
    // launch, so a failed request ends the test here.
    EXPECT_EQ(requested->info.has_value(), c.requestError == ReviewErrorCode::NoError);
    if (!requested->info) return;

    std::optional<ReviewErrorCode> launched;
    sdk.LaunchReviewFlow(*requested->info, [&](ReviewErrorCode e) { launched = e; });
    // The launch is called at 310 ms and due at 1310, so this stops at 1300 and the next run at
    // 1320.
    RunMillis(990);
    EXPECT_FALSE(launched);
    RunMillis(20);
    ASSERT_TRUE(launched);
    EXPECT_EQ(*launched, c.launchError);
    // A launch that ends in an error must not count as a review shown.
    EXPECT_EQ(sdk.reviewsShown(), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ReviewFlow,
                         ::testing::Values(ReviewCase{"Shown", ReviewErrorCode::NoError, ReviewErrorCode::NoError, true},
                                           ReviewCase{"RequestFails", ReviewErrorCode::StoreNotFound,
                                                      ReviewErrorCode::NoError, false},
                                           ReviewCase{"LaunchFails", ReviewErrorCode::NoError,
                                                      ReviewErrorCode::NetworkError, false}),
                         CaseName{});

TEST_F(StoreTest, AReviewInformationIsGoodForOneLaunch) {
    ScriptedStoreSdk sdk(engine);
    std::optional<ReviewInfo> info;
    sdk.RequestReviewFlow([&](const ReviewFlowResult& r) { info = r.info; });
    RunMillis(400);
    ASSERT_TRUE(info);
    std::vector<ReviewErrorCode> launches;
    // The first launch uses the information up when it is called, not when it finishes, so the
    // second is refused although the first is still running. The id 999 was not handed out and
    // gets the same error. Refusals come through the callback too, and here in call order.
    sdk.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { launches.push_back(e); });
    sdk.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { launches.push_back(e); });
    sdk.LaunchReviewFlow(ReviewInfo{999}, [&](ReviewErrorCode e) { launches.push_back(e); });
    RunMillis(1100);
    EXPECT_EQ(launches, (std::vector<ReviewErrorCode>{ReviewErrorCode::NoError, ReviewErrorCode::InvalidRequest,
                                                      ReviewErrorCode::InvalidRequest}));
    EXPECT_EQ(sdk.reviewsShown(), 1);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "used up or unknown"));
}

TEST_F(StoreTest, OpeningTheStorePageIsRecordedAsItsUrlOnTheTimeline) {
    ScriptedStoreSdk sdk(engine);
    sdk.OpenUrl("market://details?id=com.example.snorflets");
    EXPECT_EQ(sdk.openedUrls(), (std::vector<std::string>{"market://details?id=com.example.snorflets"}));
    const auto pages = TimelineOf("store_page");
    ASSERT_EQ(pages.size(), 1u);
    // The whole object is compared, so an extra field on the event would fail as well as a wrong
    // url.
    EXPECT_EQ(pages[0].fields, (nlohmann::json{{"url", "market://details?id=com.example.snorflets"}}));
    EXPECT_EQ(sdk.calls().at(0).name, "OpenUrl");
}

// ---------------------------------------------------------------- update

struct UpdateCase {
    const char* name;
    // `info` and `update` are the script's steps, while the two expected fields are what the
    // request must end with. If `info` carries an error, the test stops before the update and the
    // later fields are not used, apart from filling the script.
    UpdateInfoStep info;
    UpdateType type;
    UpdateStep update;
    UpdateErrorCode expectedError;
    UpdateStatus expectedStatus;
};

class InAppUpdate : public StoreTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(InAppUpdate, InformationThenTheStartedUpdateFollowTheScript) {
    const UpdateCase& c = GetParam();
    StoreScript script;
    script.updateInfo = ScriptedSequence(c.info);
    script.startUpdate = ScriptedSequence(c.update);
    ScriptedStoreSdk sdk(engine, std::move(script));

    std::optional<AppUpdateInfoResult> info;
    sdk.GetAppUpdateInfo([&](const AppUpdateInfoResult& r) { info = r; });
    EXPECT_FALSE(info);
    // The latency is scripted in microseconds and frames run in milliseconds; the extra 20 ms are
    // two frames of margin.
    RunMillis(c.info.latencyMicros / 1000 + 20);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->error, c.info.error);
    if (info->error != UpdateErrorCode::NoError) return;
    EXPECT_EQ(info->info.availability, c.info.availability);
    EXPECT_EQ(info->info.priority, c.info.priority);

    std::optional<UpdateErrorCode> finished;
    // The `true` is the option recorded as allowAssetPackDeletion, checked at the end.
    const auto request = sdk.StartUpdate(info->info, {c.type, true}, [&](UpdateErrorCode e) { finished = e; });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->status(), UpdateStatus::Pending);
    // Stops one frame before the result is due: for 500 ms it runs 490, and the next 20 ms reach
    // 510.
    RunMillis(c.update.latencyMicros / 1000 - 10);
    EXPECT_FALSE(request->isDone()) << "done before its latency";
    RunMillis(20);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), c.expectedError);
    EXPECT_EQ(request->status(), c.expectedStatus);
    // The outcome can be seen by polling the request or through the callback, and both must give
    // the same error.
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, c.expectedError);
    // sdk.calls() records the update type by its name, not its number.
    EXPECT_EQ(sdk.calls().back().arguments["type"], NameIn(kUpdateTypeNames, c.type));
    EXPECT_EQ(sdk.calls().back().arguments["allowAssetPackDeletion"], true);
}

// Shared by the cases in which an update exists, so that they differ in the update step and its
// type.
constexpr UpdateInfoStep kAvailable{100'000, UpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable, 4};

// With no scripted status the type decides: Immediate ends Installed and Flexible ends Downloaded.
// An error ends Failed, and a scripted status such as Canceled stands without any error.
// "NothingToUpdate" scripts a successful update, yet the information it starts from says none is
// available, so it ends as UpdateUnavailable and Failed, still after the scripted 300 ms.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, InAppUpdate,
    ::testing::Values(
        UpdateCase{"ImmediateInstalls", kAvailable, UpdateType::Immediate, {500'000, UpdateErrorCode::NoError, std::nullopt},
                   UpdateErrorCode::NoError, UpdateStatus::Installed},
        UpdateCase{"FlexibleDownloads", kAvailable, UpdateType::Flexible, {800'000, UpdateErrorCode::NoError, std::nullopt},
                   UpdateErrorCode::NoError, UpdateStatus::Downloaded},
        UpdateCase{"Canceled", kAvailable, UpdateType::Flexible, {300'000, UpdateErrorCode::NoError, UpdateStatus::Canceled},
                   UpdateErrorCode::NoError, UpdateStatus::Canceled},
        UpdateCase{"InstallRefused", kAvailable, UpdateType::Immediate,
                   {300'000, UpdateErrorCode::InstallNotAllowed, std::nullopt}, UpdateErrorCode::InstallNotAllowed,
                   UpdateStatus::Failed},
        UpdateCase{"NothingToUpdate", {100'000, UpdateErrorCode::NoError, UpdateAvailability::UpdateNotAvailable, 0},
                   UpdateType::Flexible, {300'000, UpdateErrorCode::NoError, std::nullopt},
                   UpdateErrorCode::UpdateUnavailable, UpdateStatus::Failed},
        UpdateCase{"InfoFails", {200'000, UpdateErrorCode::ApiNotAvailable, UpdateAvailability::UpdateAvailable, 5},
                   UpdateType::Immediate, {}, UpdateErrorCode::ApiNotAvailable, UpdateStatus::Failed}),
    CaseName{});

TEST_F(StoreTest, TheScriptReadsEveryStepAndRefusesAPriorityOutOfRange) {
    // A part may be one object or a list of steps, as launchReview shows, and fields may be left
    // out without a log line.
    const auto script = StoreScript::FromJson(nlohmann::json::parse(R"({
        "requestReview": {"latencyMs": 10, "error": "NetworkError"},
        "launchReview": [{"error": "InternalError"}, {"latencyMs": 5}],
        "updateInfo": {"latencyMs": 50, "availability": "UpdateAvailable", "priority": 5},
        "startUpdate": {"latencyMs": 70, "status": "Installed"}
    })"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(script.requestReview.first().error, ReviewErrorCode::NetworkError);
    ASSERT_EQ(script.launchReview.steps().size(), 2u);
    EXPECT_EQ(script.launchReview.steps()[0].error, ReviewErrorCode::InternalError);
    // The latency is given in milliseconds and kept in microseconds: 5 becomes 5'000.
    EXPECT_EQ(script.launchReview.steps()[1].latencyMicros, 5'000);
    EXPECT_EQ(script.updateInfo.first().availability, UpdateAvailability::UpdateAvailable);
    EXPECT_EQ(script.updateInfo.first().priority, 5);
    EXPECT_EQ(script.startUpdate.first().status, UpdateStatus::Installed);

    // Both values are well-formed JSON but not allowed: 9 lies above the highest priority and is
    // replaced by 0, and Pending is no state an update can end in. Each gets its own error line
    // with the accepted values.
    const auto bad = StoreScript::FromJson(nlohmann::json::parse(
        R"({"updateInfo": {"priority": 9}, "startUpdate": {"status": "Pending"}})"));
    EXPECT_EQ(bad.updateInfo.first().priority, 0);
    EXPECT_TRUE(LogHas(LogLevel::Error, "updateInfo.priority: expected 0 to 5, got 9"));
    EXPECT_TRUE(LogHas(LogLevel::Error, "startUpdate.status: expected Downloaded, Installed, Failed or Canceled"));
}

}  // namespace
}  // namespace sdk::testing
