// What a climbing player character costs per frame: hanging from a long ledge and shimmying along
// it, the stick turning from right to left every 4 s (the tracking of the ledge, the room tests to
// each side, the brace test, the climb IK's hand and foot probes, root motion and the animator),
// against the same level without the character; and the ledge search that an airborne character
// runs every frame, alone, with a ledge in reach.
#include <benchmark/benchmark.h>

#include <any>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/input_message_names.h"
#include "game/character/core/mover.h"
#include "game/character/core/player_character_template.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/climb_corner_states.h"
#include "game/character/traversal/climbing_parts.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLedgeTop = 3.0f;

struct ClimbLevel {
    explicit ClimbLevel(bool withPlayer) {
        engine::log::SetMinimumLevel(engine::LogLevel::Error);
        tuning = Vellotrix::Abilities::LoadPlayerCharacterTuning(engine);
        const int climbLayer = Vellotrix::Climbing::EnsureClimbLayer(engine, tuning.climb);
        Box("Floor", {0, -0.5f, 0}, {200, 1, 200}, 0);
        // A thin wall with nothing to stand on behind it: the player hangs and never climbs up.
        Box("Ledge", {0, kLedgeTop / 2.0f, 2.2f}, {10, kLedgeTop, 0.4f}, climbLayer);
        engine::PhysicsWorld::Of(engine);
        if (!withPlayer) return;
        Vellotrix::Abilities::PlayerCharacterParts parts;
        parts.extraParts.emplace_back(
            [climb = tuning.climb](engine::GameObject& body) { Vellotrix::Climbing::AddClimbingParts(body, climb); });
        engine.RegisterTemplate("Climber", [this, parts](engine::GameObject& body) {
            Vellotrix::Abilities::BuildPlayerCharacter(body, tuning, parts);
        });
        // Dropped with its hands just above the ledge: it catches it and hangs.
        player = engine.Instantiate("Climber", {0, kLedgeTop + 0.2f - 1.9f, 1.6f}, {});
        climb = player->GetComponent<Vellotrix::Abilities::ClimbAbility>();
        for (int i = 0; i < 60; ++i) engine.StepSeconds(kFrame);
    }

    void Box(const char* name, engine::Vector3 centre, engine::Vector3 size, int layer) {
        engine::GameObject& box = engine.CreateGameObject(name);
        box.transform().SetPosition(centre);
        box.SetLayer(layer);
        box.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), size);
    }

    void Frame() {
        if (player != nullptr) {
            if (++frame % 240 == 0) right = !right;
            player->SendMessage(Vellotrix::Controller::InputMessages::kMove,
                                std::any(engine::Vector2{right ? 1.0f : -1.0f, 0.0f}));
        }
        engine.StepSeconds(kFrame);
    }

    engine::Engine engine;
    Vellotrix::Abilities::PlayerCharacterTuning tuning;
    engine::GameObject* player = nullptr;
    Vellotrix::Abilities::ClimbAbility* climb = nullptr;
    int frame = 0;
    bool right = true;
};

void BM_FrameWithShimmyingPlayer(benchmark::State& state) {
    ClimbLevel level(true);
    const auto* scheduler = level.player->GetComponent<Vellotrix::AbilityScheduler>();
    if (scheduler->CurrentAbility() != level.climb) state.SkipWithError("the player did not catch the ledge");
    for (auto _ : state) level.Frame();
    if (scheduler->CurrentAbility() != level.climb) state.SkipWithError("the player let go of the ledge");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithShimmyingPlayer);

void BM_FrameWithoutClimber(benchmark::State& state) {
    ClimbLevel level(false);
    for (auto _ : state) level.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithoutClimber);

// The search alone, as the airborne character runs it every frame, with the ledge in reach.
void BM_LedgeSearch(benchmark::State& state) {
    ClimbLevel level(true);
    level.player->GetComponent<Vellotrix::Components::Mover>()->SetPosition({0, kLedgeTop - 0.3f - 1.9f, 1.6f});
    bool found = true;
    for (auto _ : state) found = level.climb->HasLedge() && found;
    if (!found) state.SkipWithError("the search missed the ledge");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LedgeSearch);

// The inner-corner search that a hanging frame runs whenever the stick is pushed firmly sideways;
// here it finds no side wall, the usual case.
void BM_InnerCornerSearch(benchmark::State& state) {
    ClimbLevel level(true);
    Vellotrix::Climbing::ClimbStateContext& context = level.climb->context();
    auto& cornerIn = static_cast<Vellotrix::Climbing::CornerInState&>(*context.CornerIn);
    context.input = {1.0f, 0.0f};
    bool found = false;
    for (auto _ : state) found = cornerIn.FoundLedge(context) || found;
    if (found) state.SkipWithError("the level has no side wall to find");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InnerCornerSearch);

}  // namespace
