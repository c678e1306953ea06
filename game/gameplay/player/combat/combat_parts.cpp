/*
 * Equips a player object for close combat: the short overload supplies the default tuning, and the
 * full one secures the bot layer before adding the slap and the hit reaction.
 */
#include "game/gameplay/player/combat/combat_parts.h"

#include "engine/physics/query_filter.h"
#include "game/character/core/player_character_template.h"
#include "game/gameplay/player/combat/player_attack.h"
#include "game/gameplay/player/combat/player_hit.h"

namespace Game01::Scripts::Player {

void AddCombatParts(engine::GameObject& player) { AddCombatParts(player, CombatTuning{}); }

void AddCombatParts(engine::GameObject& player, const CombatTuning& tuning) {
    const int botLayer = Vellotrix::Abilities::EnsureLayer(player.engine(), tuning.botLayerName, tuning.botLayerIndex);
    auto& attack = player.AddComponent<PlayerAttack>();
    attack.SetAbilityPriority(tuning.attackPriority);
    attack.attackRange = tuning.attackRange;
    attack.attackAngle = tuning.attackAngle;
    // Uses the index EnsureLayer returned, since a layer of that name may already exist under
    // another number.
    attack.botLayer = engine::LayerBit(botLayer);
    player.AddComponent<PlayerHit>().SetAbilityPriority(tuning.hitPriority);
}

}  // namespace Game01::Scripts::Player
