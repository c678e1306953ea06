/*
 * Registers a builder that turns an empty root object into a complete bot. Registration resolves
 * the layers, the enemy mask, the pose library and the animator controller once, and the builder
 * keeps them, so the bots it builds share one controller and one pose library. For each root,
 * BuildBot adds body, agent and animator first, then the child objects, and last the skin and
 * control components, which receive handles to what was made before them. Registration must come
 * before the first bot is created.
 */
#include "game/gameplay/bots/bot_template.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "engine/kernel/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/query_filter.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/world_text.h"
#include "game/character/core/body_poser.h"
#include "game/character/core/player_character_template.h"
#include "game/character/core/player_character_tuning.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/player/cosmetics/change_skin.h"
#include "game/gameplay/player/cosmetics/cosmetic_models.h"

namespace Game01::Scripts::BotBehaviour {

namespace {

constexpr float kBodyHeight = 1.8f;
constexpr float kBodyRadius = 0.35f;
// Local to the root: 1.2 up and 0.55 along z, which is 0.2 beyond the capsule's 0.35 radius, so
// the carried model's origin lies outside the body.
constexpr engine::Vector3 kCarryHold{0.0f, 1.2f, 0.55f};
constexpr float kTagHeight = 2.6f;
constexpr float kTagSize = 0.35f;

// State, layer and parameter names must match the constants in bot_motion.h, since states are
// looked up by text. "Speed" blends the two clips: 0 is all Idle, 1 all Walk, 0.5 half of each.
// Swing times are fractions of the "Attack" length: with 0.8 s, the hit window 0.5 to 0.6 spans
// 0.40 to 0.48 s, and the swing ends at 0.76 s, before the exit transition at 0.8 s. "Upper"
// starts at weight 0, so "Carry" stays invisible until that weight is raised.
constexpr const char* kControllerJson = R"({
  "parameters": [ { "name": "Speed", "type": "float" } ],
  "layers": [
    { "name": "Base", "defaultState": "Locomotion", "rootMotion": false,
      "states": [
        { "name": "Locomotion", "loop": true,
          "blendTree": { "parameter": "Speed", "children": [
            { "name": "Idle", "threshold": 0, "length": 2.0 }, { "name": "Walk", "threshold": 1, "length": 1.1 } ] } },
        { "name": "Attack", "length": 0.8,
          "transitions": [ { "to": "Locomotion", "exitTime": 1, "duration": 0.1 } ] },
        { "name": "Hit", "length": 1.0,
          "transitions": [ { "to": "Locomotion", "exitTime": 1, "duration": 0.1 } ] } ] },
    { "name": "Upper", "weight": 0, "defaultState": "Empty",
      "states": [ { "name": "Empty" }, { "name": "Carry", "loop": true, "length": 1.0 } ] }
  ]
})";

void BuildBot(engine::GameObject& root, const std::shared_ptr<const engine::AnimatorController>& controller,
              const std::shared_ptr<const Vellotrix::Abilities::PoseLibrary>& poses,
              int botLayer, std::uint32_t enemyLayers) {
    engine::Engine& world = root.engine();
    root.SetTag(std::string(kBotTag));
    root.SetLayer(botLayer);

    // The centre sits at half the height, 0.9, so the capsule reaches from the root's origin at
    // the feet up to 1.8.
    root.AddComponent<engine::CapsuleCollider>(engine::Vector3{0.0f, kBodyHeight * 0.5f, 0.0f}, kBodyRadius, kBodyHeight);
    // Kinematic: the agent moves the body, and the bases' trigger volumes see it.
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);

    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    // Kept below kArriveDistance: an agent halting with 0.1 left passes the 0.2 arrival test,
    // while a stopping distance above 0.2 could leave a state waiting for an arrival that never
    // comes.
    agent.SetStoppingDistance(kBotStoppingDistance);
    auto& animator = root.AddComponent<engine::Animator>(controller);
    // The body the skin builds takes the poses of the clips, as the player's does.
    root.AddComponent<Vellotrix::Abilities::BodyPoser>(poses);

    engine::GameObject& model = world.CreateGameObject("Model", &root.transform());
    engine::GameObject& carry = world.CreateGameObject("CarryObj", &root.transform());
    carry.transform().SetLocalPosition(kCarryHold);
    engine::GameObject& tag = world.CreateGameObject("Tag", &root.transform());
    tag.transform().SetLocalPosition({0.0f, kTagHeight, 0.0f});
    // The template's name is only a first text; SetupBot replaces it when the base binds the bot.
    auto& text = tag.AddComponent<engine::WorldText>(std::string(kBotTemplateName));
    text.SetSize(kTagSize);
    // The control turns the whole tag to the camera's yaw.
    text.SetFacesCamera(false);
    text.SetTag(true);

    Player::ChangeSkinParts skinParts;
    skinParts.model = model.handle();
    skinParts.animator = engine::MakeHandle(animator);
    auto& skin = root.AddComponent<Player::ChangeSkin>(std::move(skinParts));
    auto& control = root.AddComponent<BotControl>();
    // The fields are filled by position. The first two have the same handle type, so swapping them
    // would still compile.
    control.SetParts(BotParts{carry.handle(), tag.handle(), engine::MakeHandle(text), engine::MakeHandle(skin)});
    // This mask includes the bot's own layer, which is why the nearest-enemy search has to leave
    // out its own collider.
    control.targetLayers = enemyLayers;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> BotAnimatorController() {
    // Malformed JSON throws here, during registration, not when a bot is created.
    return engine::ParseAnimatorController(nlohmann::json::parse(kControllerJson), "bot_animator");
}

void RegisterBotTemplate(engine::Engine& engine, const Scriptable::SkinListSO* cosmetics) {
    // An explicit catalogue wins over the profile's. With neither, no models are registered, but
    // the template still is.
    if (cosmetics == nullptr)
        if (const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get()) cosmetics = &profile->skinListSO();
    if (cosmetics != nullptr) Player::RegisterCosmeticModels(engine, *cosmetics);
    // Use the returned indices, not the constants: a layer already named this way may have another
    // number.
    const int botLayer = Vellotrix::Abilities::EnsureLayer(engine, std::string(kBotLayerName), kBotLayerIndex);
    const int playerLayer = Vellotrix::Abilities::EnsureLayer(engine, std::string(kPlayerLayerName), kPlayerLayerIndex);
    const std::uint32_t enemies = engine::LayerBit(botLayer) | engine::LayerBit(playerLayer);
    const auto poses = Vellotrix::Abilities::PoseLibrary::Load(engine.resources(), Vellotrix::Abilities::PlayerCharacterTuning{}.poses);
    // Everything is captured by value because the builder outlives this call; the shared pointers
    // keep controller and poses alive.
    engine.RegisterTemplate(std::string(kBotTemplateName),
                            [controller = BotAnimatorController(), poses, botLayer, enemies](engine::GameObject& root) {
                                BuildBot(root, controller, poses, botLayer, enemies);
                            });
}

}  // namespace Game01::Scripts::BotBehaviour
