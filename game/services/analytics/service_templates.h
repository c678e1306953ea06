#pragma once
// The object templates of the platform services, built with the SDKs of a provider, so that the
// service loader's lists (or a scene) can name them. Each template is one persistent object
// carrying its service; "InAppUpdateService" is a plain scene object with the update component.

#include <string_view>

#include "game/services/analytics/sdk_provider.h"

namespace engine {
class Engine;
}

namespace MainGame::Services {

struct ServiceTemplateNames {
    static constexpr std::string_view Firebase = "FirebaseService";
    static constexpr std::string_view MMP = "MMPService";
    static constexpr std::string_view InAppReview = "InAppReviewService";
    static constexpr std::string_view InAppUpdate = "InAppUpdateService";
};

// The builders keep a copy of `sdks` (pointers only).
void RegisterServiceTemplates(engine::Engine& engine, const SdkProvider& sdks);

}  // namespace MainGame::Services
