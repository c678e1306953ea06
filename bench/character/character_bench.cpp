// What one player character costs per frame: its input copy, the ability scheduler's pass, the
// mover (ground test, slope probes, the capsule's move) and its animator, at 60 frames a second.
// The same frame without the character is measured alongside, so the difference is the
// character's own cost; and the body's pose alone (reading the animator's layers and blending
// the clips' poses onto the bones).
#include <benchmark/benchmark.h>

#include <any>
#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/character/core/body_poser.h"
#include "game/character/core/input_message_names.h"
#include "game/character/core/player_character_template.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Level {
    explicit Level(bool withPlayer) {
        engine::log::SetMinimumLevel(engine::LogLevel::Error);  // the footstep events have no listener here
        engine::GameObject& floor = engine.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3{200, 1, 200});
        engine::PhysicsWorld::Of(engine);
        if (!withPlayer) return;
        Vellotrix::Abilities::RegisterPlayerCharacterTemplate(engine);
        player = engine.Instantiate(Vellotrix::Abilities::kPlayerCharacterTemplate, {0, 0.05f, 0}, {});
        for (int i = 0; i < 30; ++i) engine.StepSeconds(kFrame);
    }

    // The stick goes round once every 4 s, so the character runs in a circle on the floor.
    void Frame() {
        if (player != nullptr) {
            angle += static_cast<float>(kFrame) * 1.5708f;
            player->SendMessage(Vellotrix::Controller::InputMessages::kMove,
                                std::any(engine::Vector2{std::sin(angle), std::cos(angle)}));
        }
        engine.StepSeconds(kFrame);
    }

    engine::Engine engine;
    engine::GameObject* player = nullptr;
    float angle = 0.0f;
};

void BM_FrameWithRunningPlayer(benchmark::State& state) {
    Level level(true);
    for (auto _ : state) level.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithRunningPlayer);

void BM_FrameWithoutPlayer(benchmark::State& state) {
    Level level(false);
    for (auto _ : state) level.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithoutPlayer);

void BM_BodyPoseOfARunningPlayer(benchmark::State& state) {
    Level level(true);
    auto& poser = *level.player->GetComponent<Vellotrix::Abilities::BodyPoser>();
    for (auto _ : state) poser.ApplyNow();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BodyPoseOfARunningPlayer);

}  // namespace
