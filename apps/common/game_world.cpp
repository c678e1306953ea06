#include "apps/common/game_world.h"

#include "apps/common/course_scene.h"
#include "apps/common/developer_tools.h"

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/kernel/transform.h"
#include "engine/render/camera.h"
#include "game/app/audio/master_audio.h"
#include "game/app/startup/loading_screen_template.h"
#include "game/app/startup/resume_ads_manager.h"
#include "game/character/controls/camera_target_follow.h"
#include "game/character/controls/character_audio_parts.h"
#include "game/character/controls/follow_camera.h"
#include "game/character/core/player_character_template.h"
#include "game/character/traversal/cast_debug_view.h"
#include "game/character/controls/tps_player_controller.h"
#include "game/character/health/health.h"
#include "game/app/pacing/pacing.h"
#include "game/core/singleton_loader.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/pickup/figure_offer_placement.h"
#include "game/gameplay/bases/scene/game_scene.h"
#include "game/gameplay/bots/bot_template.h"
#include "game/gameplay/player/combat/combat_parts.h"
#include "game/gameplay/player/core/player_prefab.h"
#include "game/tools/cheats/cheat_ui.h"
#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/master_ui.h"
#include "game/ui/menus/menu_screens.h"
#include "game/ui/offers/offer_templates.h"
#include "game/ui/shop/shop_template.h"
#include "game/ui/toast/toast_ui_script.h"

namespace apps {

namespace {

constexpr const char* kProfileTemplate = "SaveDataManager";

// Services first (analytics before anything reports; the advert facade waits for the start-up
// loader to start its SDK), then the profile, which the sound, the
// screens and the map read, then the sound and the screens.
const std::vector<std::string>& CoreServices() {
    static const std::vector<std::string> list{"FirebaseService", "MMPService", "InAppReviewService", "AdService"};
    return list;
}
const std::vector<std::string>& GameServices() {
    static const std::vector<std::string> list{kProfileTemplate, "MasterAudio", "ToastUI", "MasterUI"};
    return list;
}

// The camera target the character template makes is a child of the character until its follow
// component detaches it; the follow camera reads the target's rotation.
void FollowWithCameraTarget(engine::GameObject& body, const std::string& targetName) {
    engine::Transform* target = body.transform().Find(targetName);
    if (target == nullptr) {
        engine::log::Error("Player: no camera target '" + targetName + "'; the camera keeps the overview");
        return;
    }
    target->gameObject().AddComponent<Vellotrix::Components::CameraTargetFollow>();
}

// The scene's fixed camera becomes the follow camera; it shows its fixed pose while no player is.
void AttachFollowCamera(engine::Engine& world, const std::vector<std::string>& obstacleLayers) {
    engine::GameObject* camera = world.FindWithTag(engine::kMainCameraTag);
    if (camera == nullptr) {
        engine::log::Error("Game scene: no main camera to follow the player with");
        return;
    }
    auto& follow = camera->AddComponent<Vellotrix::Components::FollowCamera>();
    follow.obstacleLayers = Vellotrix::Abilities::LayerMaskOf(world, obstacleLayers);
}

}  // namespace

void RegisterGameWorld(engine::Engine& engine, bool desktopControls) {
    // One catalogue for the whole run: the profile's records, the belt's figures and the map's
    // offers name the same entries, so that what was bought is what the collection lights, whether
    // the profile was loaded before the game scene (start-up) or along with it.
    const auto catalogue = Game01::Scripts::Scriptable::LoadCatalogue(engine.resources());
    engine.RegisterTemplate(kProfileTemplate, [shared = catalogue.catalogue](engine::GameObject& root) {
        root.AddComponent<Game01::Scripts::Manager::SaveDataManager>(shared);
    });
    Game01::Scripts::Manager::MasterAudio::RegisterTemplate(engine);
    QuenzoLibs::ToastUI::ToastUIScript::RegisterTemplate(engine);
    // Screens register before the registry that builds them.
    Game01::Scripts::UI::InGame::RegisterInGameUITemplate(engine);
    Game01::Scripts::UI::Cheat::RegisterCheatUITemplate(engine);
    Game01::Scripts::UI::Offer::RegisterOfferTemplates(engine);
    Game01::Scripts::UI::Shop::RegisterShopTemplates(engine);
    Game01::Scripts::UI::RegisterMenuTemplates(engine);
    Game01::Scripts::UI::MasterUI::RegisterTemplate(engine);

    Game01::Scripts::Player::PlayerPrefabParts player;
    player.extraParts.emplace_back([](engine::GameObject& body) { Game01::Scripts::Player::AddCombatParts(body); });
    const Vellotrix::Abilities::PlayerCharacterTuning tuning = Vellotrix::Abilities::LoadPlayerCharacterTuning(engine);
    player.extraParts.emplace_back([targetName = tuning.cameraTargetName](engine::GameObject& body) {
        body.AddComponent<Vellotrix::Components::Health>();
        Vellotrix::Components::AddCharacterAudioParts(body);
        FollowWithCameraTarget(body, targetName);
    });
    if (desktopControls) {
        player.inputController = [](engine::GameObject& body) -> Vellotrix::Controller::PlayerInputController& {
            return body.AddComponent<Vellotrix::Controller::TPSPlayerController>();
        };
    }
    Game01::Scripts::Player::RegisterPlayerPrefab(engine, std::move(player));

    if (catalogue.catalogue != nullptr)
        Game01::Scripts::BotBehaviour::RegisterBotTemplate(engine, &catalogue.catalogue->skinList);
    // The map's own registration brings the figure template; the scene itself is ours, so that
    // the services come first.
    Game01::Scripts::Scene::RegisterGameScene(engine);
    // The first scene: the services that start-up needs, then the loading screen, which brings
    // the game in behind its bar.
    MainGame::UI::RegisterLoadingScreenTemplate(engine, kGameSceneName);
    engine.RegisterScene(kBootSceneName, [](engine::Engine& world) {
        world.CreateGameObject("Services")
            .AddComponent<MainGame::Services::Utils::SingletonLoader>(CoreServices(),
                                                                       std::vector<std::string>{kProfileTemplate});
        world.Instantiate(MainGame::UI::kLoadingScreenTemplate);
    });
    engine.RegisterScene(kGameSceneName, [obstacles = tuning.obstacleLayers, shared = catalogue.catalogue](engine::Engine& world) {
        engine::GameObject& services = world.CreateGameObject("Services");
        services.AddComponent<MainGame::Services::Utils::SingletonLoader>(CoreServices(), GameServices());
        services.AddComponent<MainGame::ResumeAdsManager>();
        Game01::Scripts::Scene::GameLayoutLoad load = Game01::Scripts::Scene::LoadGameLayout(world);
        Game01::Scripts::Scene::BuildGameScene(world, load.layout, std::move(load.errors), shared);
        Game01::Scripts::Figure::PlaceFigureOffers(world, load.layout.figureOffers, shared);
        AttachFollowCamera(world, obstacles);
        AddDeveloperTools(world);
        world.CreateGameObject("Probe View").AddComponent<Vellotrix::Climbing::CastDebugView>();
        // The milestones outlive the scene (a reload's copy removes itself).
        world.CreateGameObject("TrackingLevel").AddComponent<Game01::Scripts::Manager::TrackingLevel>();
        world.CreateGameObject("InterCheck").AddComponent<Game01::Scripts::Manager::InterCheck>();
    });
    engine.RegisterScene(kCourseSceneName, [obstacles = tuning.obstacleLayers](engine::Engine& world) {
        world.CreateGameObject("Services")
            .AddComponent<MainGame::Services::Utils::SingletonLoader>(CoreServices(), GameServices());
        BuildCourse(world, std::string(Game01::Scripts::Player::kPlayerPrefab));
        AttachFollowCamera(world, obstacles);
    });
}

}  // namespace apps
