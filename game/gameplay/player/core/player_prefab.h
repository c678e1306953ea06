#pragma once
// The player as the game creates it: the template "Player" that the player's base instantiates.
// It is the character template's body and moves ("PlayerCharacter", game/character/core) with
// the game's parts added after them:
//   ClimbAbility          ledge climbing, with its ClimbIK and CastDebug (game/character/traversal)
//   PlayerCustomControl   reach, prompt, carry, registration with the game control
//   ChangeSkin            on the body's "Model" holder, with the stick template "StickSlap"
//   WingManager           the wing on the back bone
//   "CarryObj"            child at the hands holding the carried figure's copy
//   "InteractReach"       child with the reach trigger (InteractReach relays its contacts)
//   "Pet"                 child with the PetManager; it leaves the player when the pet follows
// then the parts the caller adds (the slap and the hit reaction, for instance), in order.
//
//   RegisterPlayerPrefab(engine, {.extraParts = {AddCombatParts}});
//   engine.Instantiate(kPlayerPrefab, spawn, facing);

#include "game/character/core/player_character_template.h"
#include <functional>
#include <string_view>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace Game01::Scripts::Player {

inline constexpr std::string_view kPlayerPrefab = "Player";
inline constexpr std::string_view kCarryObjName = "CarryObj";
inline constexpr std::string_view kReachName = "InteractReach";
inline constexpr std::string_view kPetName = "Pet";
// The reach trigger: a sphere at chest height, large enough to touch a figure's trigger when
// the player stands next to it.
inline constexpr float kReachRadius = 0.9f;
inline constexpr float kReachHeight = 1.0f;

struct PlayerPrefabParts {
    // Called in order on the player object after the game's parts are on it.
    std::vector<std::function<void(engine::GameObject& player)>> extraParts;
    // The character's input controller (the desktop's keyboard-and-mouse one); empty: touch only.
    std::function<Vellotrix::Controller::PlayerInputController&(engine::GameObject& player)> inputController;
};

// Reads the character's template data now, registers the cosmetic models the catalogue names
// that no one has registered yet (and the stick), and registers the builder under kPlayerPrefab.
void RegisterPlayerPrefab(engine::Engine& engine, PlayerPrefabParts parts = {});

// Adds the game's parts to a character built by the character template.
void AddPlayerGameParts(engine::GameObject& player);

}  // namespace Game01::Scripts::Player
