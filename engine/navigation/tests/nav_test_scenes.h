#pragma once
// Small navigation scenes built from boxes, and helpers to run agents on them.

#include <memory>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build_input.h"
#include "engine/navigation/navigation_module.h"

namespace engine::nav_test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr int kDoorArea = 2;

// A floor slab whose top is at `center.y`.
void AddFloor(NavMeshBuildInput& input, Vector3 center, float width, float depth);
// A wall 3 m tall and 0.3 m thick standing on y = 0 from `from` to `to` (x and z are used).
void AddWall(NavMeshBuildInput& input, Vector3 from, Vector3 to);
// A 20 x 20 m floor centred on the origin.
NavMeshBuildInput OpenFloor();

// Two 8 x 8 m walled rooms side by side along x, joined through their shared wall (x = 0) by a
// doorway 1.6 m wide whose floor is kDoorArea.
struct TwoRooms {
    NavMeshBuildInput input;
    Vector3 roomA{-4.0f, 0.0f, 0.0f};
    Vector3 roomB{4.0f, 0.0f, 0.0f};
    Vector3 doorway{0.0f, 0.0f, 0.0f};
};
TwoRooms MakeTwoRooms();

// An engine whose navigation module holds the mesh baked from `input`.
std::unique_ptr<Engine> EngineWithMesh(const NavMeshBuildInput& input);
NavigationModule& Navigation(Engine& engine);
NavMeshAgent& SpawnAgent(Engine& engine, const std::string& name, Vector3 position, float speed = 2.0f);
void RunSeconds(Engine& engine, double seconds);
// Steps until `done` holds or `seconds` pass; true when it held.
template <class Done>
bool RunUntil(Engine& engine, double seconds, Done done) {
    for (double t = 0.0; t < seconds; t += kFrame) {
        if (done()) return true;
        engine.StepSeconds(kFrame);
    }
    return done();
}

// Horizontal distance, for checks that must not depend on the mesh's small height offset.
float FlatDistance(Vector3 a, Vector3 b);

}  // namespace engine::nav_test
