#include "game/character/traversal/climbing_parts.h"

#include "engine/physics/query_filter.h"
#include "game/character/core/mover.h"
#include "game/character/core/player_character_template.h"
#include "game/character/traversal/cast_debug.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/climb_ik.h"
#include "game/character/traversal/climb_jump_state.h"
#include "game/character/traversal/drop_to_climb.h"

namespace Vellotrix::Climbing {

namespace {
constexpr int kDropToClimbBelowClimb = 10;
}  // namespace

int EnsureClimbLayer(engine::Engine& engine, const Abilities::PlayerCharacterTuning::ClimbTuning& tuning) {
    return Abilities::EnsureLayer(engine, tuning.layerName, tuning.layerIndex);
}

void AddClimbingParts(engine::GameObject& character, const Abilities::PlayerCharacterTuning::ClimbTuning& tuning) {
    engine::Engine& engine = character.engine();
    const int climbLayer = EnsureClimbLayer(engine, tuning);
    const std::uint32_t climbBit = climbLayer > 0 ? engine::LayerBit(climbLayer) : 0u;
    const std::uint32_t solid = engine::LayerBit(0) | climbBit;

    auto* mover = character.GetComponent<Components::Mover>();
    if (mover != nullptr) mover->GroundLayers |= climbBit;

    if (tuning.castDebug) character.AddComponent<CastDebug>();
    character.AddComponent<ClimbIK>();
    auto& climb = character.AddComponent<Abilities::ClimbAbility>();
    climb.SetAbilityPriority(tuning.priority);
    climb.climbMask = climbBit;
    climb.obstacleMask = solid;
    climb.footMask = solid;
    climb._context.ClimbUp.GroundLayers = solid;
    // Hops are stopped by solid things that are not ledges: a ledge is what a hop flies to.
    if (auto* jump = dynamic_cast<ClimbJumpState*>(climb._context.ClimbJump.get())) jump->jumpObstacleMask = engine::LayerBit(0);
    climb.offsetOnLedge = {tuning.offsetOnLedgeX, tuning.offsetOnLedgeY};
    climb.startClimbMatchTime = tuning.startClimbMatchTime;
    climb.matchTargetStart = tuning.matchTargetStart;
    climb.matchTargetEnd = tuning.matchTargetEnd;
    climb._context.ClimbUp.endTime = tuning.climbUpEndTime;
    climb.SetGrabReference({0.0f, tuning.grabReferenceHeight, Abilities::ClimbAbility::kDefaultGrabReference.z});

    // Walking off an edge into a hang comes just below the climb itself, which takes over once
    // the character is in the air with the edge in reach.
    auto& drop = character.AddComponent<Abilities::DropToClimb>();
    drop.SetAbilityPriority(tuning.priority - kDropToClimbBelowClimb);
    drop.ClimbLayerMask = climbBit;
}

}  // namespace Vellotrix::Climbing
