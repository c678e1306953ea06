#pragma once
// The small enumerations of the advert formats, with fixed values.

#include <cstdint>
#include <string_view>

#include "sdk/ads/mediation_sdk.h"

namespace MainGame::Services::AdsService::Manager {

// The one result of a rewarded request.
enum class RewardedState : std::uint8_t { Completed = 0, Skip = 1, NotAvailable = 2 };

// Anchor of banners and medium rectangles: the mediation SDK's own positions (TopLeft 0 to
// BottomRight 8), passed through unchanged.
using PositionADS = sdk::AdViewPosition;

// Why an advert was not shown; sent by name.
enum class AdsFailReason : std::uint8_t { NoFills = 0, NoInternet = 1, LowFPS = 2 };

// Progress of the cold-start app-open advert, which the start-up loader polls.
enum class OpenAdsState : std::uint8_t { Loading = 0, ShowFailed = 1, ShowSuccess = 2 };

constexpr std::string_view NameOf(AdsFailReason reason) {
    switch (reason) {
        case AdsFailReason::NoFills: return "NoFills";
        case AdsFailReason::NoInternet: return "NoInternet";
        case AdsFailReason::LowFPS: return "LowFPS";
    }
    return "NoFills";
}

constexpr std::string_view NameOf(RewardedState state) {
    switch (state) {
        case RewardedState::Completed: return "Completed";
        case RewardedState::Skip: return "Skip";
        case RewardedState::NotAvailable: return "NotAvailable";
    }
    return "NotAvailable";
}

// A colour of four floats: red, green, blue, alpha in 0..1.
using AdsColor = sdk::AdColor;

}  // namespace MainGame::Services::AdsService::Manager
