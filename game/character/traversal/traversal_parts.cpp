#include "game/character/traversal/traversal_parts.h"

#include <string>

#include "engine/physics/query_filter.h"
#include "game/character/core/mover.h"
#include "game/character/core/player_character_template.h"
#include "game/character/traversal/climb_ladder_ability.h"

namespace Vellotrix::Climbing {

int EnsureTraversalLayer(engine::Engine& engine) {
    return Abilities::EnsureLayer(engine, std::string(kTraversalLayerName), kTraversalLayerIndex);
}

void AddTraversalParts(engine::GameObject& character) {
    const int layer = EnsureTraversalLayer(character.engine());
    const std::uint32_t bit = layer > 0 ? engine::LayerBit(layer) : 0u;
    if (auto* mover = character.GetComponent<Components::Mover>()) mover->GroundLayers |= bit;

    auto& ladder = character.AddComponent<Abilities::ClimbLadderAbility>();
    ladder.SetAbilityPriority(kLadderPriority);
    ladder.ladderMask = bit;
}

}  // namespace Vellotrix::Climbing
