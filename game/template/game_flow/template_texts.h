#pragma once
// The texts the template's screens show, and the toasts of a rewarded answer.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/services/ads/ads_enums.h"

namespace MainGame::UI {

inline constexpr std::string_view kRewardGranted = "You have grant succcess";
inline constexpr std::string_view kRewardSkipped = "You have skipped the reward video";
inline constexpr std::string_view kNoVideo = "No video available";

// `format` with "{0}" replaced by `value`.
std::string FormatNumber(std::string_view format, std::int64_t value);
// The toast of a rewarded answer that gave nothing: the skip text, or the no-video text.
void ToastRewardNotGiven(Services::AdsService::Manager::RewardedState state);

}  // namespace MainGame::UI
