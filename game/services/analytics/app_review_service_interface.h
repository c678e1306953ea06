#pragma once
// Rating the game, as the rating screen and the template's dialogs see it.

#include <functional>

namespace MainGame::Services::Interfaces {

class IAppReviewService {
public:
    virtual ~IAppReviewService() = default;

    // Launches the store's in-app review if one was prepared, else calls `notShowRate` (when given).
    virtual void RateAndReview(std::function<void()> notShowRate) = 0;
    // Marks the game as being rated and opens its page in the store.
    virtual void OpenStoreReview() = 0;
    virtual bool IsRating() const = 0;
    virtual void SetRating(bool isRating) = 0;

protected:
    IAppReviewService() = default;
    IAppReviewService(const IAppReviewService&) = default;
    IAppReviewService& operator=(const IAppReviewService&) = default;
};

}  // namespace MainGame::Services::Interfaces
