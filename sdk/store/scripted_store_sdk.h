#pragma once
// The store stand-in: in-app review, in-app update and opening links. Every answer arrives on the
// main loop after its scripted latency. A review information is good for one launch. Every link
// opened goes to the engine's timeline as kind "store_page" with its URL.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/common/call_recorder.h"
#include "sdk/common/result_delivery.h"
#include "sdk/store/link_opener.h"
#include "sdk/store/review_sdk.h"
#include "sdk/store/store_script.h"
#include "sdk/store/update_sdk.h"

namespace engine {
class Engine;
}

namespace sdk {

class ScriptedStoreSdk final : public InAppReviewSdk, public InAppUpdateSdk, public LinkOpener {
public:
    explicit ScriptedStoreSdk(engine::Engine& engine, StoreScript script = {});
    ScriptedStoreSdk(const ScriptedStoreSdk&) = delete;
    ScriptedStoreSdk& operator=(const ScriptedStoreSdk&) = delete;

    void SetScript(StoreScript script) { script_ = std::move(script); }

    void RequestReviewFlow(RequestCallback done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override;

    void GetAppUpdateInfo(InfoCallback done) override;
    std::shared_ptr<const UpdateRequest> StartUpdate(const AppUpdateInfo& info, const UpdateOptions& options,
                                                     UpdateCallback done = {}) override;

    void OpenUrl(std::string_view url) override;

    // --- what tests read ---
    const std::vector<RecordedCall>& calls() const { return recorder_.calls(); }
    const CallRecorder& recorder() const { return recorder_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Launches that showed the review (no error).
    int reviewsShown() const { return reviewsShown_; }

private:
    class Request;

    ResultDelivery delivery_;
    StoreScript script_;
    CallRecorder recorder_;
    std::set<std::uint64_t> unusedReviewTokens_;
    std::uint64_t nextReviewToken_ = 1;
    int reviewsShown_ = 0;
    std::vector<std::string> openedUrls_;
};

}  // namespace sdk
