// What the traversal abilities' readiness probes cost: an airborne player runs the ladder search,
// the short climb's probes and the wall-run overlap every frame, and a moving one the vault's
// sweeps. Each is timed alone, with its target in reach (every probe runs) and in the open (the
// first probe finds nothing).
#include <benchmark/benchmark.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/mover.h"
#include "game/character/core/player_character_template.h"
#include "game/character/traversal/climb_ladder_ability.h"
#include "game/character/traversal/climbing_parts.h"
#include "game/character/traversal/ladder.h"
#include "game/character/traversal/short_climb.h"
#include "game/character/traversal/traversal_parts.h"
#include "game/character/traversal/vault.h"
#include "game/character/traversal/wall_run.h"
#include "game/character/traversal/wall_run_trigger.h"

namespace {

using engine::Vector3;

// A ladder at x = 0, a 1.4 m box at x = 10, a hurdle at x = 20 and a marked wall at x = 30, each
// just ahead (+z) of where the player is put.
struct TraversalLevel {
    TraversalLevel() {
        engine::log::SetMinimumLevel(engine::LogLevel::Error);
        tuning = Vellotrix::Abilities::LoadPlayerCharacterTuning(engine);
        Box("Floor", {0, -0.5f, 0}, {200, 1, 200}, 0, false);
        const int traversal = Vellotrix::Climbing::EnsureTraversalLayer(engine);
        auto& ladder = Box("Ladder", {0, 2, 0.9f}, {0.6f, 4, 0.2f}, traversal, true).gameObject().AddComponent<Vellotrix::Climbing::Ladder>();
        Vellotrix::Climbing::SetLadderPoints(ladder, {0, 0, 0.8f}, {0, 0, -1}, 0, 4);
        Box("Low Box", {10, 0.7f, 1.0f}, {2, 1.4f, 1}, Vellotrix::Climbing::EnsureShortClimbLayer(engine), false);
        Box("Hurdle", {20, 0.5f, 0.65f}, {2, 1, 0.3f}, Vellotrix::Climbing::EnsureVaultLayer(engine), false);
        auto& wall = Box("Run Wall", {30.4f, 2, 5}, {0.8f, 4, 12}, traversal, true).gameObject().AddComponent<Vellotrix::Climbing::WallRunTrigger>();
        Vellotrix::Climbing::SetWallRunPoints(wall, {30.8f, 1, 0}, {-1, 0, 0}, {0, 0, 1});
        engine::PhysicsWorld::Of(engine);
        Vellotrix::Abilities::PlayerCharacterParts parts;
        parts.extraParts.emplace_back(
            [climb = tuning.climb](engine::GameObject& body) { Vellotrix::Climbing::AddClimbingParts(body, climb); });
        engine.RegisterTemplate("Runner", [this, parts](engine::GameObject& body) {
            Vellotrix::Abilities::BuildPlayerCharacter(body, tuning, parts);
        });
        player = engine.Instantiate("Runner", {0, 0, -20}, {});
        mover = player->GetComponent<Vellotrix::Components::Mover>();
        engine.StepSeconds(1.0 / 60.0);
    }

    engine::BoxCollider& Box(const char* name, Vector3 centre, Vector3 size, int layer, bool trigger) {
        engine::GameObject& box = engine.CreateGameObject(name);
        box.transform().SetPosition(centre);
        box.SetLayer(layer);
        auto& collider = box.AddComponent<engine::BoxCollider>(Vector3::Zero(), size);
        collider.SetIsTrigger(trigger);
        return collider;
    }

    // In the air at `x` (in reach) or far off (in the open), rising, moving forward.
    void Place(float x, bool inReach) {
        mover->SetPosition(inReach ? Vector3{x, 0.3f, 0} : Vector3{x, 0.3f, -40});
        mover->SetVelocity({0, 3, 0});
        mover->Grounded = false;
        player->GetComponent<Vellotrix::AbilityScheduler>()->characterActions().move = {0, 1};
    }

    engine::Engine engine;
    Vellotrix::Abilities::PlayerCharacterTuning tuning;
    engine::GameObject* player = nullptr;
    Vellotrix::Components::Mover* mover = nullptr;
};

template <class Ability>
void Readiness(benchmark::State& state, float x) {
    TraversalLevel level;
    level.Place(x, state.range(0) != 0);
    auto* ability = level.player->GetComponent<Ability>();
    bool ready = false;
    for (auto _ : state) {
        ready = ability->ReadyToRun();
        benchmark::DoNotOptimize(ready);
    }
    state.SetLabel(ready ? "ready" : "not ready");
}

void BM_LadderSearch(benchmark::State& state) { Readiness<Vellotrix::Abilities::ClimbLadderAbility>(state, 0); }
void BM_ShortClimbProbes(benchmark::State& state) { Readiness<Vellotrix::Abilities::ShortClimb>(state, 10); }
void BM_VaultProbes(benchmark::State& state) { Readiness<Vellotrix::Abilities::Vault>(state, 20); }
void BM_WallRunSearch(benchmark::State& state) { Readiness<Vellotrix::Abilities::WallRun>(state, 30.3f); }

}  // namespace

BENCHMARK(BM_LadderSearch)->Arg(1)->Arg(0);
BENCHMARK(BM_ShortClimbProbes)->Arg(1)->Arg(0);
BENCHMARK(BM_VaultProbes)->Arg(1)->Arg(0);
BENCHMARK(BM_WallRunSearch)->Arg(1)->Arg(0);
