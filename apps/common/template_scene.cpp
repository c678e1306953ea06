/*
 * Makes the template game available to an engine as one named scene. RegisterTemplateScene
 * registers the templates at once and stores a builder; the builder creates the services object,
 * the tagged camera and the game only when the scene is loaded. On the services object the loader
 * is added ahead of StartAdverts, which looks up the advert service and initialises it if needed.
 */
#include "apps/common/template_scene.h"

#include <string>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/engine.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "game/core/singleton_loader.h"
#include "game/services/ads/ad_service.h"
#include "game/template/game_flow/template_game.h"
#include "game/template/services/audio_service.h"
#include "game/ui/toast/toast_ui_script.h"

namespace apps {

namespace {

// The services the template reaches, then its toast line and its own music.
const std::vector<std::string>& TemplateCoreServices() {
    static const std::vector<std::string> list{"FirebaseService", "MMPService", "InAppReviewService", "AdService"};
    return list;
}
const std::vector<std::string>& TemplateGameServices() {
    static const std::vector<std::string> list{"ToastUI", std::string(MainGame::Services::AudioService::TemplateName)};
    return list;
}

// No start-up loader comes before this scene: it starts the advert SDK itself, once the services
// exist, consent counting as given.
class StartAdverts final : public engine::Component {
public:
    explicit StartAdverts(engine::GameObject& owner) : engine::Component(owner) {}
    void Start() override {
        auto* ads = MainGame::Services::AdsService::AdService::InstancePrivate.get();
        // A null instance means no advert service was made, and then nothing is started; the flag
        // keeps an initialised service from being initialised a second time.
        if (ads != nullptr && !ads->IsFinishInitialized()) ads->InitAdService();
    }
};

}  // namespace

void RegisterTemplateScene(engine::Engine& engine, sdk::NotificationsSdk* notifications) {
    MainGame::Controllers::RegisterTemplateGame(engine);
    // The toast template may already be registered on this engine by other code, so it is added
    // only when its name is still free.
    if (!engine.HasTemplate(QuenzoLibs::ToastUI::ToastUIScript::TemplateName))
        QuenzoLibs::ToastUI::ToastUIScript::RegisterTemplate(engine);
    engine.RegisterScene(kTemplateSceneName, [notifications](engine::Engine& world) {
        engine::GameObject& services = world.CreateGameObject("Services");
        services.AddComponent<MainGame::Services::Utils::SingletonLoader>(TemplateCoreServices(), TemplateGameServices());
        services.AddComponent<StartAdverts>();
        engine::GameObject& eye = world.CreateGameObject("Main Camera");
        eye.SetTag(engine::kMainCameraTag);
        eye.AddComponent<engine::Camera>().SetClearColor(engine::Color{0.14f, 0.2f, 0.38f, 1.0f});
        MainGame::Controllers::BuildTemplateGame(world, notifications);
    });
}

}  // namespace apps
