/*
 * Builds the player template: the character, its climbing parts and then the game parts that add
 * cosmetics, carrying and reach. RegisterPlayerPrefab gathers the tuning and the list of part
 * builders and stores them in the template's build function. AddPlayerGameParts is one of those
 * builders; it needs a character that already has its model holder and animator, and it creates
 * each component before the one that takes a handle to it, ending with the reach trigger that
 * reports to the player control.
 */
#include "game/gameplay/player/core/player_prefab.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/kernel/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/character/core/player_character_template.h"
#include "game/character/traversal/climbing_parts.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/player/core/interact_reach.h"
#include "game/gameplay/player/core/player_custom_control.h"
#include "game/gameplay/player/cosmetics/change_skin.h"
#include "game/gameplay/player/cosmetics/cosmetic_models.h"
#include "game/gameplay/player/cosmetics/pet_manager.h"
#include "game/gameplay/player/cosmetics/wing_manager.h"

namespace Game01::Scripts::Player {

namespace {

using engine::Vector3;

// The reach trigger keeps to a layer of its own: body queries (ground, slaps, camera) that
// look for the player's layer never meet it.
constexpr std::string_view kReachLayerName = "PlayerReach";
constexpr int kReachLayerIndex = 12;
// In front of the chest, where the arms hold a carried figure.
constexpr Vector3 kCarryHolderPosition{0.0f, 1.1f, 0.45f};

// The layer is set explicitly because the reach child may need a different one from its parent.
engine::GameObject& Child(engine::GameObject& parent, std::string_view childName, Vector3 localPosition, int layer) {
    engine::GameObject& child = parent.engine().CreateGameObject(std::string(childName), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    child.transform().SetLocalRotation(engine::Quaternion::Identity());
    child.SetLayer(layer);
    return child;
}

int ReachLayer(engine::Engine& engine, int fallback) {
    const int layer = Vellotrix::Abilities::EnsureLayer(engine, std::string(kReachLayerName), kReachLayerIndex);
    // EnsureLayer falls back to Default, which counts as ground: the player's own layer is safer.
    return layer == 0 ? fallback : layer;
}

// Does nothing while no save profile lives. It is called at registration and again for each player
// built, so a profile that appears in between is still used.
void EnsureCosmeticModels(engine::Engine& engine) {
    if (const Manager::SaveDataManager* profile = Manager::SaveDataManager::Global.get())
        RegisterCosmeticModels(engine, profile->skinListSO());
}

}  // namespace

void AddPlayerGameParts(engine::GameObject& player) {
    engine::Engine& engine = player.engine();
    EnsureCosmeticModels(engine);
    const int layer = player.layer();

    // Looked up by name, so the character must be built first. If it is missing, the skin part's
    // model handle stays empty and the rest is still added.
    engine::Transform* modelHolder = player.transform().Find("Model");
    if (modelHolder == nullptr) engine::log::Error("Player: the character has no 'Model' holder; skins are not shown");
    auto* animator = player.GetComponent<engine::Animator>();

    auto& wing = player.AddComponent<WingManager>(engine::MakeHandle(animator));
    ChangeSkin::Parts skinParts;
    if (modelHolder != nullptr) skinParts.model = modelHolder->gameObject().handle();
    skinParts.animator = engine::MakeHandle(animator);
    skinParts.wingManager = engine::MakeHandle(wing);
    auto& skin = player.AddComponent<ChangeSkin>(std::move(skinParts));

    engine::GameObject& carry = Child(player, kCarryObjName, kCarryHolderPosition, layer);
    // Above and behind the player: the negative z is opposite to the carry holder's. The pet
    // learns whom to follow later, in the control's Start.
    engine::GameObject& petObject = Child(player, kPetName, {0.0f, 1.5f, -0.5f}, layer);
    auto& pet = petObject.AddComponent<PetManager>();

    // The input and HUD handles stay empty here, so Start has no input component to switch off and
    // BindHud searches the screen registry.
    PlayerCustomControl::Parts parts;
    parts.carryObj = carry.handle();
    parts.changeSkin = engine::MakeHandle(skin);
    parts.petManager = engine::MakeHandle(pet);
    auto& control = player.AddComponent<PlayerCustomControl>(std::move(parts));

    engine::GameObject& reach = Child(player, kReachName, Vector3::Zero(), ReachLayer(engine, layer));
    // The child sits at the player's origin, so the sphere's own offset is what raises the reach
    // to kReachHeight.
    auto& trigger = reach.AddComponent<engine::SphereCollider>(Vector3{0.0f, kReachHeight, 0.0f}, kReachRadius);
    trigger.SetIsTrigger(true);
    // Trigger pairs need a body on one side; the figures' triggers have none.
    reach.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    reach.AddComponent<InteractReach>(engine::MakeHandle(control));
}

void RegisterPlayerPrefab(engine::Engine& engine, PlayerPrefabParts parts) {
    EnsureCosmeticModels(engine);
    // Read once and copied into the build function, so every player made from this template gets
    // the same values.
    const Vellotrix::Abilities::PlayerCharacterTuning tuning = Vellotrix::Abilities::LoadPlayerCharacterTuning(engine);
    Vellotrix::Abilities::PlayerCharacterParts characterParts;
    characterParts.inputController = std::move(parts.inputController);
    // Ledges on the climbing layer can be caught wherever the player goes.
    characterParts.extraParts.emplace_back(
        [climb = tuning.climb](engine::GameObject& player) { Vellotrix::Climbing::AddClimbingParts(player, climb); });
    characterParts.extraParts.emplace_back(AddPlayerGameParts);
    // The caller's parts go to the end of the list, behind the climbing and game parts.
    for (auto& part : parts.extraParts) characterParts.extraParts.push_back(std::move(part));
    engine.RegisterTemplate(std::string(kPlayerPrefab),
                            [tuning, characterParts = std::move(characterParts)](engine::GameObject& player) {
                                Vellotrix::Abilities::BuildPlayerCharacter(player, tuning, characterParts);
                            });
}

}  // namespace Game01::Scripts::Player
