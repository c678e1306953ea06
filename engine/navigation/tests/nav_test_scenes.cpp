/*
 * Builds navigation scenes out of boxes and provides the engine, agents and time steps to try them
 * with. Floors and walls are appended as triangles to an input owned by the caller, which can be
 * baked directly or through EngineWithMesh. Agents are then spawned in that engine and advanced in
 * fixed frames of kFrame.
 */
#include "engine/navigation/tests/nav_test_scenes.h"

#include <cmath>

namespace engine::nav_test {

void AddFloor(NavMeshBuildInput& input, Vector3 center, float width, float depth) {
    AppendBoxTriangles(input.triangles, center - Vector3{0.0f, 0.1f, 0.0f}, {width, 0.2f, depth});
}

void AddWall(NavMeshBuildInput& input, Vector3 from, Vector3 to) {
    const Vector3 along{to.x - from.x, 0.0f, to.z - from.z};
    const Vector3 middle{(from.x + to.x) * 0.5f, 1.5f, (from.z + to.z) * 0.5f};
    // The length lies on local z, which LookRotation turns along the wall. The added 0.3 m carries
    // the wall 0.15 m past each end point, so walls that meet at a corner close it.
    AppendBoxTriangles(input.triangles, middle, {0.3f, 3.0f, along.Magnitude() + 0.3f},
                       Quaternion::LookRotation(along));
}

NavMeshBuildInput OpenFloor() {
    NavMeshBuildInput input;
    AddFloor(input, Vector3::Zero(), 20.0f, 20.0f);
    return input;
}

TwoRooms MakeTwoRooms() {
    TwoRooms rooms;
    NavMeshBuildInput& input = rooms.input;
    AddFloor(input, Vector3::Zero(), 17.0f, 9.0f);
    AddWall(input, {-8.0f, 0.0f, -4.0f}, {8.0f, 0.0f, -4.0f});
    AddWall(input, {-8.0f, 0.0f, 4.0f}, {8.0f, 0.0f, 4.0f});
    AddWall(input, {-8.0f, 0.0f, -4.0f}, {-8.0f, 0.0f, 4.0f});
    AddWall(input, {8.0f, 0.0f, -4.0f}, {8.0f, 0.0f, 4.0f});
    // The shared wall, with the doorway between z = -0.8 and z = 0.8.
    AddWall(input, {0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, -0.95f});
    // The wall reaches 0.15 m past its end point, so starting at 0.95 puts the doorway's edge at
    // 0.8.
    AddWall(input, {0.0f, 0.0f, 0.95f}, {0.0f, 0.0f, 4.0f});
    // Slightly thicker than the wall and wider than the opening, so the volume covers the whole
    // passage.
    input.areaVolumes.push_back({rooms.doorway, {0.4f, 2.0f, 2.0f}, Quaternion::Identity(), kDoorArea});
    return rooms;
}

std::unique_ptr<Engine> EngineWithMesh(const NavMeshBuildInput& input) {
    auto engine = std::make_unique<Engine>();
    NavigationModule::Of(*engine).Bake(input);
    return engine;
}

NavigationModule& Navigation(Engine& engine) { return NavigationModule::Of(engine); }

NavMeshAgent& SpawnAgent(Engine& engine, const std::string& name, Vector3 position, float speed) {
    GameObject& object = engine.CreateGameObject(name);
    // Placed before the agent is added, so the component is created where it is meant to start.
    object.transform().SetPosition(position);
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    agent.SetSpeed(speed);
    return agent;
}

void RunSeconds(Engine& engine, double seconds) {
    // Rounded, not truncated, so that a quotient just under a whole number does not lose a frame.
    const auto frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine.StepSeconds(kFrame);
}

float FlatDistance(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

}  // namespace engine::nav_test
