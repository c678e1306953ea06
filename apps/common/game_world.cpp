#include "apps/common/game_world.h"

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "game/app/audio/master_audio.h"
#include "game/character/controls/camera_target_follow.h"
#include "game/character/controls/tps_player_controller.h"
#include "game/character/health/health.h"
#include "game/core/singleton_loader.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/scene/game_scene.h"
#include "game/gameplay/bots/bot_template.h"
#include "game/gameplay/player/combat/combat_parts.h"
#include "game/gameplay/player/core/player_prefab.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/master_ui.h"
#include "game/ui/toast/toast_ui_script.h"

namespace apps {

namespace {

constexpr const char* kProfileTemplate = "SaveDataManager";

// Services first (analytics before anything reports), then the profile, which the sound, the
// screens and the map read, then the sound and the screens.
const std::vector<std::string>& CoreServices() {
    static const std::vector<std::string> list{"FirebaseService", "MMPService", "InAppReviewService"};
    return list;
}
const std::vector<std::string>& GameServices() {
    static const std::vector<std::string> list{kProfileTemplate, "MasterAudio", "ToastUI", "MasterUI"};
    return list;
}

}  // namespace

void RegisterGameWorld(engine::Engine& engine, bool desktopControls) {
    engine.RegisterTemplate(kProfileTemplate, [](engine::GameObject& root) {
        root.AddComponent<Game01::Scripts::Manager::SaveDataManager>();
    });
    Game01::Scripts::Manager::MasterAudio::RegisterTemplate(engine);
    QuenzoLibs::ToastUI::ToastUIScript::RegisterTemplate(engine);
    // Screens register before the registry that builds them.
    Game01::Scripts::UI::InGame::RegisterInGameUITemplate(engine);
    Game01::Scripts::UI::MasterUI::RegisterTemplate(engine);

    Game01::Scripts::Player::PlayerPrefabParts player;
    player.extraParts.emplace_back([](engine::GameObject& body) { Game01::Scripts::Player::AddCombatParts(body); });
    player.extraParts.emplace_back([](engine::GameObject& body) {
        body.AddComponent<Vellotrix::Components::Health>();
        body.AddComponent<Vellotrix::Components::CameraTargetFollow>();
    });
    if (desktopControls) {
        player.inputController = [](engine::GameObject& body) -> Vellotrix::Controller::PlayerInputController& {
            return body.AddComponent<Vellotrix::Controller::TPSPlayerController>();
        };
    }
    Game01::Scripts::Player::RegisterPlayerPrefab(engine, std::move(player));

    const auto catalogue = Game01::Scripts::Scriptable::LoadCatalogue(engine.resources());
    if (catalogue.catalogue != nullptr)
        Game01::Scripts::BotBehaviour::RegisterBotTemplate(engine, &catalogue.catalogue->skinList);
    // The map's own registration brings the figure template; the scene itself is ours, so that
    // the services come first.
    Game01::Scripts::Scene::RegisterGameScene(engine);
    engine.RegisterScene(kGameSceneName, [](engine::Engine& world) {
        world.CreateGameObject("Services")
            .AddComponent<MainGame::Services::Utils::SingletonLoader>(CoreServices(), GameServices());
        Game01::Scripts::Scene::GameLayoutLoad load = Game01::Scripts::Scene::LoadGameLayout(world);
        Game01::Scripts::Scene::BuildGameScene(world, load.layout, std::move(load.errors));
    });
}

}  // namespace apps
