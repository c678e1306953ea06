// Casts per second in a scene of 500 colliders, and the character controller's move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace engine;

constexpr int kColliders = 500;
// The square is centred on the origin, so obstacles and cast origins lie between -50 and 50 on x
// and z.
constexpr float kArea = 100.0f;  // metres on a side

// A floor and 499 boxes, spheres and capsules of 0.5 to 3 m scattered over it, the same each run.
struct Scene {
    // Takes the physics world from the engine member, which must therefore be declared before the
    // reference that is bound to it here.
    Scene() : world(PhysicsWorld::Of(engine)) {
        // The fixed seed keeps the layout and the probes repeatable. One generator feeds every
        // draw below in sequence, so adding, removing or moving a draw changes all that follow it
        // and makes timings incomparable with earlier ones.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-kArea * 0.5f, kArea * 0.5f);
        std::uniform_real_distribution<float> size(0.5f, 3.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        GameObject& floor = engine.CreateGameObject("Floor");
        // The slab is 1 m thick, so centring it at -0.5 puts its upper face at y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3::Zero(), Vector3{kArea, 1, kArea});
        for (int i = 1; i < kColliders; ++i) {
            GameObject& object = engine.CreateGameObject("Obstacle");
            const float s = size(random);
            // Half the size as height rests a box of height s or a sphere of radius s / 2 on the
            // floor: s = 2 gives a centre at y = 1 and a shape from 0 to 2. Obstacles may overlap,
            // as nothing checks for it.
            object.transform().SetPositionAndRotation({across(random), s * 0.5f, across(random)},
                                                      Quaternion::Euler(0, angle(random), 0));
            // Since i starts at 1, the cycle runs sphere, capsule, box; over 1 to 499 that makes
            // 167 spheres, 166 capsules and 166 boxes.
            switch (i % 3) {
                case 0:
                    object.AddComponent<BoxCollider>(Vector3::Zero(), Vector3{s, s, s * 0.5f});
                    break;
                case 1:
                    object.AddComponent<SphereCollider>(Vector3::Zero(), s * 0.5f);
                    break;
                default:
                    object.AddComponent<CapsuleCollider>(Vector3::Zero(), s * 0.25f, s, 1);
                    break;
            }
        }
        // Probes from head height in every direction, slightly downwards.
        for (int i = 0; i < 1024; ++i) {
            origins.push_back({across(random), 1.5f, across(random)});
            const float yaw = angle(random) * math::kDeg2Rad;
            // The slope of 0.05 brings a ray from 1.5 m down to the floor after about 30 m. A 10 m
            // cast sinks only 0.5 m and can hit nothing but obstacles, while a 50 m cast can also
            // end on the floor.
            directions.push_back(Vector3{std::sin(yaw), -0.05f, std::cos(yaw)}.Normalized());
        }
    }
    Engine engine;
    PhysicsWorld& world;
    std::vector<Vector3> origins;
    std::vector<Vector3> directions;
};

// The scene is built by the first benchmark that asks for it, before its timed loop, and then
// lives until the process exits. Since all benchmarks share it, one that adds an object has to
// take it out again.
Scene& SharedScene() {
    static const auto scene = std::make_unique<Scene>();
    return *scene;
}

void BM_Raycast(benchmark::State& state) {
    Scene& scene = SharedScene();
    const auto distance = static_cast<float>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        auto hit = scene.world.Raycast(scene.origins[i], scene.directions[i], distance, kAllLayers,
                                       QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(hit);
        // Wraps after 1024 probes, so a long run averages over the same set of rays instead of
        // timing a single lucky one.
        i = (i + 1) % scene.origins.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(10)->Arg(50);

void BM_RaycastAll(benchmark::State& state) {
    Scene& scene = SharedScene();
    std::size_t i = 0;
    for (auto _ : state) {
        // The result is created and destroyed inside the timed loop, so that cost is part of the
        // figure. The length of 50 matches the longer BM_Raycast case for comparison.
        auto hits = scene.world.RaycastAll(scene.origins[i], scene.directions[i], 50, kAllLayers,
                                           QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(hits);
        i = (i + 1) % scene.origins.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAll);

void BM_SphereCast(benchmark::State& state) {
    Scene& scene = SharedScene();
    const auto distance = static_cast<float>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        // Uses the same origins and directions as the ray benchmarks, so the difference in time
        // comes from the 0.3 m radius.
        auto hit = scene.world.SphereCast(scene.origins[i], 0.3f, scene.directions[i], distance, kAllLayers,
                                          QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % scene.origins.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereCast)->Arg(10)->Arg(50);

void BM_SphereCastAll(benchmark::State& state) {
    Scene& scene = SharedScene();
    std::size_t i = 0;
    for (auto _ : state) {
        auto hits = scene.world.SphereCastAll(scene.origins[i], 0.3f, scene.directions[i], 50, kAllLayers,
                                              QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(hits);
        i = (i + 1) % scene.origins.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereCastAll);

void BM_CapsuleCast(benchmark::State& state) {
    Scene& scene = SharedScene();
    std::size_t i = 0;
    for (auto _ : state) {
        const Vector3 o = scene.origins[i];
        // With the origin at 1.5 m the two points lie at 0.8 and 1.7 m; the radius of 0.3 makes
        // the capsule reach from 0.5 to 2 m. Sinking just under 0.5 m over 10 m, it stays barely
        // above the floor.
        auto hit = scene.world.CapsuleCast(o - Vector3{0, 0.7f, 0}, o + Vector3{0, 0.2f, 0}, 0.3f, scene.directions[i],
                                           10, kAllLayers, QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % scene.origins.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CapsuleCast);

// A ray cast right after some other object's transform was written: every collider's pose is
// looked at again before the cast.
void BM_RaycastAfterTransformWrite(benchmark::State& state) {
    Scene& scene = SharedScene();
    // The marker gets no collider, so it adds nothing that the ray could hit.
    GameObject& marker = scene.engine.CreateGameObject("Marker");
    std::size_t i = 0;
    for (auto _ : state) {
        marker.transform().SetPosition(scene.origins[i]);
        auto hit =
            scene.world.Raycast(scene.origins[i], scene.directions[i], 10, kAllLayers, QueryTriggerInteraction::Ignore);
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % scene.origins.size();
    }
    state.SetItemsProcessed(state.iterations());
    scene.engine.Destroy(marker);
    // Destroy only marks the object; the zero-length frame lets the engine finish the removal
    // before another benchmark uses the scene.
    scene.engine.StepSeconds(0.0);
}
BENCHMARK(BM_RaycastAfterTransformWrite);

// One walking step (5 m/s for 0.02 s, pressed to the ground) among the 500 colliders; the
// character turns a little each step so that it keeps meeting obstacles.
void BM_CharacterControllerMove(benchmark::State& state) {
    Scene& scene = SharedScene();
    GameObject& object = scene.engine.CreateGameObject("Walker");
    object.transform().SetPosition({0, 0.05f, 0});
    auto& controller = object.AddComponent<CharacterController>();
    controller.SetCenter({0, 1, 0});
    controller.SetRadius(0.3f);
    controller.SetStepOffset(0.35f);
    float yaw = 0.0f;
    for (auto _ : state) {
        yaw += 0.02f;
        // The horizontal part is 0.1 m long. Turning 0.02 rad per step, an unhindered walker
        // follows a circle of 5 m radius and closes it in about 314 steps.
        const Vector3 motion{std::sin(yaw) * 0.1f, -0.1f, std::cos(yaw) * 0.1f};
        benchmark::DoNotOptimize(controller.Move(motion));
        // Obstacles can push the path away from that circle. Going back to the start beyond 40 m
        // keeps the walker 10 m inside the floor's edge at 50.
        if (std::fabs(object.transform().position().x) > kArea * 0.4f ||
            std::fabs(object.transform().position().z) > kArea * 0.4f)
            object.transform().SetPosition({0, 0.05f, 0});
    }
    state.SetItemsProcessed(state.iterations());
    scene.engine.Destroy(object);
    scene.engine.StepSeconds(0.0);
}
BENCHMARK(BM_CharacterControllerMove);

}  // namespace
