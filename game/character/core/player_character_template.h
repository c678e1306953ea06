#pragma once
// The player character's template, "PlayerCharacter": one object tagged "Player" on its own
// layer, carrying in this component order
//   CharacterController   2 m x 0.28 m capsule standing on the feet
//   Animator              controller "character/player_animator", avatar "character/player_avatar"
//   CSPlayerController    input (or the controller the parts give): copies the input messages
//                         into the record before the pass
//   AbilityScheduler      the pass
//   Locomotion, Strafe, Crouch, Crawl, Roll, AirControlAbility   (priorities from the data)
//   Mover                 moves the body after the pass
//   ...the extra parts given at registration (health, ragdoll, audio, footsteps, game parts)
// with the children "PlayerCameraRoot" (the camera target the look input turns) and "Model"
// (the humanoid body of humanoid_body.h). Tuning comes from "character/player_character".
//
//   RegisterPlayerCharacterTemplate(engine, {.extraParts = {AddHealthParts, AddAudioParts}});
//   engine::GameObject* player = engine.Instantiate(kPlayerCharacterTemplate, spawn, facing);
//   player->SendMessage("OnJump", true);

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/character/core/player_character_tuning.h"
#include "game/character/core/player_input_controller.h"

namespace Vellotrix::Abilities {

inline constexpr std::string_view kPlayerCharacterTemplate = "PlayerCharacter";

struct PlayerCharacterParts {
    // Adds the input controller, which must come before the scheduler so that its copy of the
    // inputs precedes the pass (the desktop program adds its keyboard-and-mouse controller here).
    // Empty: the touch controller, CSPlayerController.
    std::function<Controller::PlayerInputController&(engine::GameObject& character)> inputController;
    // Called in order on the character object once the core parts are on it; whatever they add
    // comes after the Mover in component order.
    std::vector<std::function<void(engine::GameObject& character)>> extraParts;
};

// Reads the template data now (a missing or damaged asset is reported and the defaults used)
// and registers the builder under kPlayerCharacterTemplate.
void RegisterPlayerCharacterTemplate(engine::Engine& engine, PlayerCharacterParts parts = {});

// The builder itself, for callers that assemble a character of their own.
void BuildPlayerCharacter(engine::GameObject& character, const PlayerCharacterTuning& tuning,
                          const PlayerCharacterParts& parts);

// Loads "character/player_character" through the engine's resources.
PlayerCharacterTuning LoadPlayerCharacterTuning(engine::Engine& engine);

// The mask of the named layers; unknown names are reported and left out.
std::uint32_t LayerMaskOf(const engine::Engine& engine, const std::vector<std::string>& layerNames);
// The layer of that name, naming `fallbackIndex` after it when the engine has none yet.
int EnsureLayer(engine::Engine& engine, const std::string& name, int fallbackIndex);

}  // namespace Vellotrix::Abilities
