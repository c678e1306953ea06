/*
 * Prepares a store review early and spends it on the first request that finds it ready. The
 * optional `_playReviewInfo` is the whole state of that exchange: the request's callback fills it,
 * RateAndReview empties it, and an empty one means the caller's fallback. Opening the store page
 * is a separate path that needs no prepared review.
 */
#include "game/services/analytics/in_app_review_service.h"

#include <utility>

#include "game/core/game_logger.h"

namespace MainGame::Services::RatingService {

using Utils::GameLogger;

InAppReviewService::InAppReviewService(engine::GameObject& owner, sdk::InAppReviewSdk* review,
                                       sdk::LinkOpener* links, std::string applicationIdentifier)
    : Utils::Singleton<InAppReviewService>(owner),
      _reviewManager(review),
      links_(links),
      applicationIdentifier_(std::move(applicationIdentifier)) {}

void InAppReviewService::Initial() {
    instance = InstancePrivate.As<Interfaces::IAppReviewService>();
    PrepareReview();
}

void InAppReviewService::PrepareReview() {
    if (_reviewManager == nullptr) return;  // every request falls back
    _reviewManager->RequestReviewFlow([self = engine::MakeHandle(*this)](const sdk::ReviewFlowResult& result) {
        // A failed preparation is not retried: the fallback serves for the rest of the run.
        InAppReviewService* service = self.get();
        // An answer without information is treated like an error, so a filled `_playReviewInfo`
        // always holds something to launch with.
        if (service == nullptr || result.error != sdk::ReviewErrorCode::NoError || !result.info) return;
        service->_playReviewInfo = result.info;
    });
}

void InAppReviewService::RateAndReview(std::function<void()> notShowRate) {
    // Also empty while the store has not answered yet: a request made that early falls back, and a
    // later one may still get the review.
    if (!_playReviewInfo) {
        if (notShowRate) notShowRate();
        return;
    }
    // The exchange copies the information out and empties the member before the launch, so the
    // first call launches and a second one runs `notShowRate`.
    const sdk::ReviewInfo info = *std::exchange(_playReviewInfo, std::nullopt);
    // Whether the store showed anything is not looked at.
    _reviewManager->LaunchReviewFlow(info, [](sdk::ReviewErrorCode) {});
}

std::string InAppReviewService::StorePageUrl() const { return std::string(StorePagePrefix) + applicationIdentifier_; }

void InAppReviewService::OpenStoreReview() {
    // Raised before the opener is checked, so IsRating is true even when no page opens. It stays
    // true until SetRating(false) is called.
    _isRating = true;
    if (links_ == nullptr) {
        GameLogger::LogError("InAppReviewService: no link opener was given; the store page " + StorePageUrl() +
                             " is not opened");
        return;
    }
    links_->OpenUrl(StorePageUrl());
}

}  // namespace MainGame::Services::RatingService
