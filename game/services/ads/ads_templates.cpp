/*
 * Registers a template whose builder adds the advert facade to an object.
 */
#include "game/services/ads/ads_templates.h"

#include <string>

#include "engine/kernel/engine.h"
#include "game/services/ads/ad_service.h"

namespace MainGame::Services::AdsService {

void RegisterAdsTemplate(engine::Engine& engine, const AdsSdkProvider& sdks) {
    // The provider is captured by value, so the caller's struct may go away.
    engine.RegisterTemplate(std::string(kAdServiceTemplate),
                            [sdks](engine::GameObject& root) { root.AddComponent<AdService>(sdks); });
}

}  // namespace MainGame::Services::AdsService
