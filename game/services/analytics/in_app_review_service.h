#pragma once
// The store's in-app review. When it wins its holder it publishes itself into `instance` and asks
// the store for a review flow; the information it hands back is good for one launch, so the review
// is launched at most once per run, and every other RateAndReview takes the caller's fallback. The
// information is given up when the launch begins, so that a second request during a launch falls
// back too. OpenStoreReview opens "market://details?id=<application identifier>".
//
// With no review SDK every request falls back; with no link opener the store page is reported and
// not opened.

#include <optional>
#include <string>
#include <string_view>

#include "engine/kernel/handle.h"
#include "game/core/singleton.h"
#include "game/services/analytics/app_review_service_interface.h"
#include "sdk/store/link_opener.h"
#include "sdk/store/review_sdk.h"

namespace MainGame::Services::RatingService {

class InAppReviewService : public Utils::Singleton<InAppReviewService>, public Interfaces::IAppReviewService {
public:
    static constexpr std::string_view DefaultApplicationIdentifier = "com.snorflets.game";
    static constexpr std::string_view StorePagePrefix = "market://details?id=";

    // The published service; reads as empty before it exists and after it is gone.
    static inline engine::Handle<Interfaces::IAppReviewService> instance;

    InAppReviewService(engine::GameObject& owner, sdk::InAppReviewSdk* review, sdk::LinkOpener* links,
                       std::string applicationIdentifier = std::string(DefaultApplicationIdentifier));

    void Initial() override;
    void RateAndReview(std::function<void()> notShowRate) override;
    void OpenStoreReview() override;
    bool IsRating() const override { return _isRating; }
    void SetRating(bool isRating) override { _isRating = isRating; }

    bool HasReviewInfo() const { return _playReviewInfo.has_value(); }
    std::string StorePageUrl() const;

private:
    void PrepareReview();

    sdk::InAppReviewSdk* _reviewManager;
    sdk::LinkOpener* links_;
    std::string applicationIdentifier_;
    bool _isRating = false;
    std::optional<sdk::ReviewInfo> _playReviewInfo;
};

}  // namespace MainGame::Services::RatingService
