// The game's map at full size: a 120 m floor with eight walled bases, each with a doorway of its
// own area, and pillars between them.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_module.h"

namespace engine {
namespace {

constexpr float kMapSize = 120.0f;
constexpr float kRoomSize = 14.0f;
constexpr float kDoorWidth = 1.8f;
constexpr int kFirstDoorArea = 2;
constexpr double kFrame = 1.0 / 60.0;

void AddWall(NavMeshBuildInput& input, Vector3 from, Vector3 to) {
    const Vector3 along = to - from;
    AppendBoxTriangles(input.triangles, (from + to) * 0.5f + Vector3{0.0f, 1.5f, 0.0f},
                       {0.3f, 3.0f, along.Magnitude() + 0.3f}, Quaternion::LookRotation(along));
}

// Rooms in two rows of four at z = -30 and z = +30, doorways facing the middle of the map.
std::array<Vector3, 8> RoomCentres() {
    std::array<Vector3, 8> centres;
    for (int i = 0; i < 8; ++i)
        centres[static_cast<std::size_t>(i)] = {-45.0f + 30.0f * static_cast<float>(i % 4), 0.0f, i < 4 ? -30.0f : 30.0f};
    return centres;
}

NavMeshBuildInput EightRoomMap() {
    NavMeshBuildInput input;
    AppendBoxTriangles(input.triangles, {0.0f, -0.1f, 0.0f}, {kMapSize, 0.2f, kMapSize});
    const float h = kRoomSize * 0.5f;
    const float gap = kDoorWidth * 0.5f + 0.15f;
    const std::array<Vector3, 8> centres = RoomCentres();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Vector3 c = centres[i];
        const float doorSide = c.z < 0.0f ? h : -h;  // the wall toward z = 0 holds the doorway
        AddWall(input, c + Vector3{-h, 0.0f, -doorSide}, c + Vector3{h, 0.0f, -doorSide});
        AddWall(input, c + Vector3{-h, 0.0f, -h}, c + Vector3{-h, 0.0f, h});
        AddWall(input, c + Vector3{h, 0.0f, -h}, c + Vector3{h, 0.0f, h});
        AddWall(input, c + Vector3{-h, 0.0f, doorSide}, c + Vector3{-gap, 0.0f, doorSide});
        AddWall(input, c + Vector3{gap, 0.0f, doorSide}, c + Vector3{h, 0.0f, doorSide});
        input.areaVolumes.push_back({c + Vector3{0.0f, 0.0f, doorSide}, {kDoorWidth + 0.4f, 2.0f, 0.4f},
                                     Quaternion::Identity(), kFirstDoorArea + static_cast<int>(i)});
    }
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            AppendBoxTriangles(input.triangles, {static_cast<float>(x) * 18.0f + 9.0f, 1.0f, static_cast<float>(z) * 9.0f},
                               {1.0f, 2.0f, 1.0f});
    return input;
}

// The argument is the cell size in centimetres.
void BM_BakeEightRoomMap(benchmark::State& state) {
    const NavMeshBuildInput input = EightRoomMap();
    NavMeshBakeSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    NavMeshStats stats;
    for (auto _ : state) {
        const std::unique_ptr<NavMesh> mesh = NavMesh::Bake(input, settings);
        if (!mesh) {
            state.SkipWithError("the bake failed");
            return;
        }
        stats = mesh->stats();
    }
    state.counters["tiles"] = stats.tiles;
    state.counters["polygons"] = stats.polygons;
    state.counters["triangles"] = static_cast<double>(input.triangles.size() / 3);
}
BENCHMARK(BM_BakeEightRoomMap)->Arg(10)->Arg(14)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

// An engine with the map baked and agents standing in the rooms.
class MapScene {
public:
    explicit MapScene(int agentCount) : navigation_(&NavigationModule::Of(engine_)) {
        navigation_->Bake(EightRoomMap());
        const std::array<Vector3, 8> centres = RoomCentres();
        for (int i = 0; i < agentCount; ++i) {
            GameObject& object = engine_.CreateGameObject("bot");
            const float spread = static_cast<float>(i / 8) * 1.5f - 1.5f;
            object.transform().SetPosition(centres[static_cast<std::size_t>(i % 8)] + Vector3{spread, 0.0f, spread});
            NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
            agent.SetSpeed(3.5f);
            agent.SetStoppingDistance(0.2f);
            agents_.push_back(&agent);
        }
    }

    // Each agent heads for another room, or a point between rooms, when it has arrived.
    void GiveErrands() {
        const std::array<Vector3, 8> centres = RoomCentres();
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            NavMeshAgent& agent = *agents_[i];
            if (agent.hasPath() && agent.remainingDistance() > agent.stoppingDistance()) continue;
            const std::size_t errand = errands_++;
            const Vector3 target = errand % 3 == 2 ? Vector3{static_cast<float>(errand % 7) * 12.0f - 36.0f, 0.0f,
                                                             static_cast<float>(errand % 5) * 4.0f - 8.0f}
                                                   : centres[(i + errand) % centres.size()];
            agent.SetDestination(target);
        }
    }

    Engine& engine() { return engine_; }
    NavigationModule& navigation() { return *navigation_; }
    NavMeshAgent& agent(std::size_t i) { return *agents_[i]; }
    std::size_t errands() const { return errands_; }

private:
    Engine engine_;
    NavigationModule* navigation_;
    std::vector<NavMeshAgent*> agents_;
    std::size_t errands_ = 0;
};

void BM_TwentyAgentsFrame(benchmark::State& state) {
    const LogLevel level = log::MinimumLevel();
    log::SetMinimumLevel(LogLevel::Error);
    MapScene scene(20);
    for (auto _ : state) {
        scene.GiveErrands();
        scene.engine().StepSeconds(kFrame);
    }
    log::SetMinimumLevel(level);
    // Errands started per simulated minute, to show the agents really walk and plan.
    state.counters["errands/min"] =
        static_cast<double>(scene.errands()) / (static_cast<double>(state.iterations()) * kFrame / 60.0);
}
BENCHMARK(BM_TwentyAgentsFrame)->Unit(benchmark::kMicrosecond);

// One plan from the first room to the last, across the map.
void BM_PlanAcrossTheMap(benchmark::State& state) {
    MapScene scene(1);
    const Vector3 target = RoomCentres()[7];
    for (auto _ : state) benchmark::DoNotOptimize(scene.agent(0).SetDestination(target));
    state.counters["metres"] = scene.agent(0).remainingDistance();
}
BENCHMARK(BM_PlanAcrossTheMap)->Unit(benchmark::kMicrosecond);

// The same plan with the target's doorway closed: the search covers all it can reach before it
// settles for the nearest point.
void BM_PlanToALockedRoom(benchmark::State& state) {
    MapScene scene(1);
    scene.navigation().CloseArea(kFirstDoorArea + 7);
    const Vector3 target = RoomCentres()[7];
    for (auto _ : state) benchmark::DoNotOptimize(scene.agent(0).SetDestination(target));
    state.counters["partial"] = scene.agent(0).pathStatus() == NavPathStatus::Partial ? 1 : 0;
}
BENCHMARK(BM_PlanToALockedRoom)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    const std::unique_ptr<NavMesh> mesh = NavMesh::Bake(EightRoomMap());
    int i = 0;
    for (auto _ : state) {
        const Vector3 point{static_cast<float>(i % 97) - 48.0f, 1.0f, static_cast<float>(i % 89) - 44.0f};
        benchmark::DoNotOptimize(mesh->SamplePosition(point, 2.0f));
        ++i;
    }
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
