/*
 * Plays the store from a script: a call is recorded, takes the next step of its own sequence and
 * hands the answer to `delivery_`, which runs it after the step's latency. Review works in two
 * stages, where a request issues a token and a launch uses it up. An update instead returns a
 * shared request at once, which the delayed answer later completes. Opening a link has no answer
 * and is written down immediately.
 */
#include "sdk/store/scripted_store_sdk.h"

#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace sdk {

// Held by both the caller and the pending answer, so it stays valid if the caller drops its
// pointer early. Callers get it as const and can only poll; the delayed answer alone calls Finish.
class ScriptedStoreSdk::Request final : public UpdateRequest {
public:
    bool isDone() const override { return done_; }
    UpdateStatus status() const override { return status_; }
    UpdateErrorCode error() const override { return error_; }

    void Finish(UpdateStatus status, UpdateErrorCode error) {
        status_ = status;
        error_ = error;
        done_ = true;
    }

private:
    UpdateStatus status_ = UpdateStatus::Pending;
    UpdateErrorCode error_ = UpdateErrorCode::NoError;
    bool done_ = false;
};

ScriptedStoreSdk::ScriptedStoreSdk(engine::Engine& engine, StoreScript script)
    : delivery_(engine), script_(std::move(script)) {}

// ---------------------------------------------------------------- review

void ScriptedStoreSdk::RequestReviewFlow(RequestCallback done) {
    recorder_.Record("RequestReviewFlow");
    // The step is taken during the call, not at the answer, so overlapping calls use the steps in
    // call order even when a shorter latency lets a later call answer first.
    const ReviewStep step = script_.requestReview.Next();
    delivery_.After(step.latencyMicros, [this, step, done = std::move(done)] {
        ReviewFlowResult result{step.error, std::nullopt};
        if (step.error == ReviewErrorCode::NoError) {
            // Tokens count up from 1, so a default ReviewInfo with token 0 never matches an issued
            // one. A failed request issues no token.
            result.info = ReviewInfo{nextReviewToken_++};
            unusedReviewTokens_.insert(result.info->token);
        }
        if (done) done(result);
    });
}

void ScriptedStoreSdk::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
    // The token is used up here, before the latency passes: a second launch with the same
    // information gets InvalidRequest even while the first is pending, and a launch that fails by
    // script uses it up too.
    const bool usable = unusedReviewTokens_.erase(info.token) > 0;
    recorder_.Record("LaunchReviewFlow", {{"token", info.token}, {"usable", usable}});
    if (!usable) engine::log::Warning("store: review launched with information that is used up or unknown");
    const ReviewStep step = script_.launchReview.Next();
    delivery_.After(step.latencyMicros, [this, usable, step, done = std::move(done)] {
        const ReviewErrorCode error = usable ? step.error : ReviewErrorCode::InvalidRequest;
        if (error == ReviewErrorCode::NoError) ++reviewsShown_;
        if (done) done(error);
    });
}

// ---------------------------------------------------------------- update

void ScriptedStoreSdk::GetAppUpdateInfo(InfoCallback done) {
    recorder_.Record("GetAppUpdateInfo");
    const UpdateInfoStep step = script_.updateInfo.Next();
    delivery_.After(step.latencyMicros, [step, done = std::move(done)] {
        AppUpdateInfoResult result{step.error, AppUpdateInfo{}};
        if (step.error == UpdateErrorCode::NoError) result.info = AppUpdateInfo{step.availability, step.priority};
        if (done) done(result);
    });
}

std::shared_ptr<const UpdateRequest> ScriptedStoreSdk::StartUpdate(const AppUpdateInfo& info,
                                                                   const UpdateOptions& options, UpdateCallback done) {
    const bool available = info.availability == UpdateAvailability::UpdateAvailable;
    recorder_.Record("StartUpdate", {{"type", NameIn(kUpdateTypeNames, options.type)},
                                     {"allowAssetPackDeletion", options.allowAssetPackDeletion},
                                     {"availability", UpdateAvailabilityName(info.availability)},
                                     {"priority", info.priority}});
    if (!available) {
        engine::log::Warning("store: update started while its availability is " +
                             std::string(UpdateAvailabilityName(info.availability)));
    }
    // A step is used even when no update is available, so such a call still moves the sequence on.
    const UpdateStep step = script_.startUpdate.Next();
    auto request = std::make_shared<Request>();
    delivery_.After(step.latencyMicros, [request, step, available, type = options.type, done = std::move(done)] {
        UpdateErrorCode error = available ? step.error : UpdateErrorCode::UpdateUnavailable;
        // An error gives Failed; without one an immediate update ends Installed and a flexible one
        // Downloaded.
        UpdateStatus status = error != UpdateErrorCode::NoError ? UpdateStatus::Failed
                              : type == UpdateType::Immediate    ? UpdateStatus::Installed
                                                                 : UpdateStatus::Downloaded;
        // A scripted status replaces the derived one. Scripting Failed with NoError then becomes
        // ErrorUnknown below, so that a failed update always carries an error.
        if (available && step.status) status = *step.status;
        if (status == UpdateStatus::Failed && error == UpdateErrorCode::NoError) error = UpdateErrorCode::ErrorUnknown;
        // The request is finished before the callback runs, so code in `done` already sees
        // isDone() as true.
        request->Finish(status, error);
        if (done) done(error);
    });
    return request;
}

// ---------------------------------------------------------------- links

void ScriptedStoreSdk::OpenUrl(std::string_view url) {
    recorder_.Record("OpenUrl", {{"url", url}});
    openedUrls_.emplace_back(url);
    delivery_.engine().timeline().Record("store_page", {{"url", url}});
}

}  // namespace sdk
