/*
 * Registers four object templates with the engine, one per platform service. Each builder adds a
 * single service component to the root it is given and hands it the SDK pointers that service
 * uses. No service is built here: that happens when a template is created by its name.
 */
#include "game/services/analytics/service_templates.h"

#include <string>

#include "engine/kernel/engine.h"
#include "game/services/analytics/firebase_service.h"
#include "game/services/analytics/in_app_review_service.h"
#include "game/services/analytics/in_app_update_service.h"
#include "game/services/analytics/mmp_service.h"

namespace MainGame::Services {

void RegisterServiceTemplates(engine::Engine& engine, const SdkProvider& sdks) {
    // Captured by value because the builder can run long after this call returns, when a reference
    // to `sdks` could dangle.
    engine.RegisterTemplate(std::string(ServiceTemplateNames::Firebase), [sdks](engine::GameObject& root) {
        root.AddComponent<FirebaseService::FirebaseService>(sdks.analytics, sdks.remoteConfig);
    });
    engine.RegisterTemplate(std::string(ServiceTemplateNames::MMP), [sdks](engine::GameObject& root) {
        root.AddComponent<Manager::MMPService>(sdks.attribution);
    });
    engine.RegisterTemplate(std::string(ServiceTemplateNames::InAppReview), [sdks](engine::GameObject& root) {
        root.AddComponent<RatingService::InAppReviewService>(sdks.review, sdks.links);
    });
    engine.RegisterTemplate(std::string(ServiceTemplateNames::InAppUpdate), [sdks](engine::GameObject& root) {
        root.AddComponent<UpdateService::InAppUpdateService>(sdks.update);
    });
}

}  // namespace MainGame::Services
