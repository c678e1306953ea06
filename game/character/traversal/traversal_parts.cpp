/*
 * Fits a character with its traversal abilities, giving each its priority and the searching ones a
 * layer mask. AddTraversalParts resolves the layers first, because the resulting bits go both into
 * the mover's ground and into the abilities' masks. Ladder and wall run share one bit, so the wall
 * run tells its markers apart by their component.
 */
#include "game/character/traversal/traversal_parts.h"

#include <string>

#include "engine/physics/query_filter.h"
#include "game/character/core/mover.h"
#include "game/character/core/player_character_template.h"
#include "game/character/traversal/climb_ladder_ability.h"
#include "game/character/traversal/ik_scheduler.h"
#include "game/character/traversal/push_ability.h"
#include "game/character/traversal/short_climb.h"
#include "game/character/traversal/vault.h"
#include "game/character/traversal/wall_run.h"

namespace Vellotrix::Climbing {

int EnsureTraversalLayer(engine::Engine& engine) {
    return Abilities::EnsureLayer(engine, std::string(kTraversalLayerName), kTraversalLayerIndex);
}

int EnsureShortClimbLayer(engine::Engine& engine) {
    return Abilities::EnsureLayer(engine, std::string(kShortClimbLayerName), kShortClimbLayerIndex);
}

int EnsureVaultLayer(engine::Engine& engine) {
    return Abilities::EnsureLayer(engine, std::string(kVaultLayerName), kVaultLayerIndex);
}

namespace {

// A layer of 0 or below gives an empty mask, so an ability given it searches no layer at all.
std::uint32_t Bit(int layer) { return layer > 0 ? engine::LayerBit(layer) : 0u; }

}  // namespace

void AddTraversalParts(engine::GameObject& character) {
    engine::Engine& engine = character.engine();
    const std::uint32_t bit = Bit(EnsureTraversalLayer(engine));
    const std::uint32_t shortClimbBit = Bit(EnsureShortClimbLayer(engine));
    const std::uint32_t vaultBit = Bit(EnsureVaultLayer(engine));
    // The bits are added with OR, so ground layers the mover already has stay in force.
    if (auto* mover = character.GetComponent<Components::Mover>()) mover->GroundLayers |= bit | shortClimbBit | vaultBit;

    auto& ladder = character.AddComponent<Abilities::ClimbLadderAbility>();
    ladder.SetAbilityPriority(kLadderPriority);
    ladder.ladderMask = bit;
    auto& shortClimb = character.AddComponent<Abilities::ShortClimb>();
    shortClimb.SetAbilityPriority(kShortClimbPriority);
    shortClimb.shortClimbMask = shortClimbBit;
    auto& vault = character.AddComponent<Abilities::Vault>();
    vault.SetAbilityPriority(kVaultPriority);
    vault.vaultMask = vaultBit;
    auto& wallRun = character.AddComponent<Abilities::WallRun>();
    wallRun.SetAbilityPriority(kWallRunPriority);
    wallRun.wallRunMask = bit;
    // An IK scheduler already on the character is kept, so other users of it and the push ability
    // share one.
    if (character.GetComponent<IKScheduler>() == nullptr) character.AddComponent<IKScheduler>();
    character.AddComponent<Abilities::PushAbility>().SetAbilityPriority(kPushPriority);
}

}  // namespace Vellotrix::Climbing
