#pragma once
// What the game asks of the store's in-app review: request the review flow (which hands back the
// information a launch needs), then launch it. Both answer later on the main loop.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "sdk/common/enum_names.h"

namespace sdk {

enum class ReviewErrorCode : std::uint8_t {
    NoError,
    StoreNotFound,
    NetworkError,
    InvalidRequest,
    InternalError,
    ErrorUnknown,
};

inline constexpr EnumNames<ReviewErrorCode, 6> kReviewErrorNames{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::StoreNotFound, "StoreNotFound"},
    {ReviewErrorCode::NetworkError, "NetworkError"},
    {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
    {ReviewErrorCode::InternalError, "InternalError"},
    {ReviewErrorCode::ErrorUnknown, "ErrorUnknown"},
}};
constexpr std::string_view ReviewErrorName(ReviewErrorCode code) { return NameIn(kReviewErrorNames, code); }

// Opaque: good for one launch.
struct ReviewInfo {
    std::uint64_t token = 0;
};

struct ReviewFlowResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;  // present exactly when there is no error
};

class InAppReviewSdk {
public:
    using RequestCallback = std::function<void(const ReviewFlowResult&)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    virtual ~InAppReviewSdk() = default;

    virtual void RequestReviewFlow(RequestCallback done) = 0;
    // Information already launched, or not from this SDK, ends with InvalidRequest.
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) = 0;
};

}  // namespace sdk
