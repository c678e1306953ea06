#pragma once
// The size in screen pixels of the views the advert SDKs draw: an adaptive banner spans the
// screen's width up to a tablet's leaderboard and is 60 high; a medium rectangle is 300 x 250.
// The desktop overlay draws them so, and the game keeps its controls clear of a banner by it.

#include <algorithm>

namespace sdk {

struct AdViewSize {
    float width = 0.0F;
    float height = 0.0F;
};

inline constexpr float kAdaptiveBannerHeight = 60.0F;
inline constexpr float kLeaderboardWidth = 728.0F;
inline constexpr AdViewSize kMediumRectangleSize{300.0F, 250.0F};

constexpr AdViewSize AdaptiveBannerSize(float screenWidth) {
    return {std::min(screenWidth, kLeaderboardWidth), kAdaptiveBannerHeight};
}

}  // namespace sdk
