#pragma once
// The object template of the advert facade, built with the SDKs of a provider, so that the
// service loader's lists can name it.

#include <string_view>

#include "game/services/ads/ads_sdk_provider.h"

namespace engine {
class Engine;
}

namespace MainGame::Services::AdsService {

inline constexpr std::string_view kAdServiceTemplate = "AdService";

void RegisterAdsTemplate(engine::Engine& engine, const AdsSdkProvider& sdks);

}  // namespace MainGame::Services::AdsService
