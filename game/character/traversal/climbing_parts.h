#pragma once
// The ledge-climbing parts of a character built by the player character template: the climb IK,
// the optional probe drawing, the ClimbAbility and the drop off an edge into a hang, tuned from
// the template data. Climbable
// geometry is whatever stands on the climbing layer; that layer is named here when the engine has
// none of that name, and it is added to the mover's ground, so that the top of a ledge can be
// stood on.
//
//   parts.extraParts.emplace_back([tuning](engine::GameObject& body) { AddClimbingParts(body, tuning.climb); });

#include <cstdint>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "game/character/core/player_character_tuning.h"

namespace Vellotrix::Climbing {

// The climbing layer of that tuning, named now when the engine has none of that name.
int EnsureClimbLayer(engine::Engine& engine, const Abilities::PlayerCharacterTuning::ClimbTuning& tuning);

void AddClimbingParts(engine::GameObject& character, const Abilities::PlayerCharacterTuning::ClimbTuning& tuning);

}  // namespace Vellotrix::Climbing
