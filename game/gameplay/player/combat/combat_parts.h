#pragma once
// The slap and the hit reaction as parts of the player template, with their template data.
//
//   RegisterPlayerPrefab(engine, {.extraParts = {AddCombatParts}});

#include <string>

#include "engine/kernel/game_object.h"
#include "game/character/core/player_ability_priorities.h"

namespace Game01::Scripts::Player {

struct CombatTuning {
    // Above walking and aiming, below crouching, crawling, rolling and the air ability (a fall
    // takes over a slap); the hit reaction above everything.
    int attackPriority = 25;
    int hitPriority = Vellotrix::Abilities::PlayerPriorities::kHitReaction;
    float attackRange = 2.0f;
    float attackAngle = 90.0f;
    // The layer the bots stand on; named when the engine has no layer of that name yet.
    std::string botLayerName = "Bot";
    int botLayerIndex = 10;
};

// Adds PlayerAttack and PlayerHit to the player object, with the default tuning.
void AddCombatParts(engine::GameObject& player);
void AddCombatParts(engine::GameObject& player, const CombatTuning& tuning);

}  // namespace Game01::Scripts::Player
