/*
 * Collects the static collider triangles, bakes them together with the doorway volumes and writes
 * the outcome to the scene info. The base points are sampled only after a successful bake, because
 * without a mesh each of them would be reported as well.
 */
#include "game/gameplay/bases/scene/scene_nav_mesh_baker.h"

#include <string>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_world.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/scene/game_scene.h"

namespace Game01::Scripts::Scene {

SceneNavMeshBaker::SceneNavMeshBaker(engine::GameObject& owner, engine::Handle<GameSceneInfo> info,
                                     std::vector<engine::NavMeshAreaVolume> doorways)
    : engine::Component(owner), info_(std::move(info)), doorways_(std::move(doorways)) {}

void SceneNavMeshBaker::Awake() {
    GameSceneInfo* info = info_.get();
    engine::NavMeshBuildInput input;
    // The scene's geometry is all on the default layer; characters are controllers and never baked.
    input.triangles = engine::PhysicsWorld::Of(engine()).CollectStaticTriangles(1u << 0);
    // Copied, so the component keeps its own list after the bake.
    input.areaVolumes = doorways_;
    // Baking comes before the null test, so the scene gets its mesh even when there is no info
    // object to report to.
    const bool baked = engine::NavigationModule::Of(engine()).Bake(input);
    if (info == nullptr) return;
    info->navMeshBaked = baked;
    if (!baked) {
        info->AddProblem(std::string(kGameLayoutAsset) + ".json: (navigation): the navigation mesh could not be baked");
        return;
    }
    CheckBasePoints(*info);
}

void SceneNavMeshBaker::CheckBasePoints(GameSceneInfo& info) const {
    const engine::NavigationModule& navigation = engine::NavigationModule::Of(engine());
    const std::string file = std::string(kGameLayoutAsset) + ".json";
    // A base that no longer exists is skipped; the others are still checked.
    for (const auto& handle : info.bases) {
        const Warehouse::WarehouseControl* base = handle.get();
        if (base == nullptr) continue;
        const struct {
            const char* name;
            engine::Vector3 point;
        } points[] = {{"collect", base->CollectPos()}, {"sell", base->SellPos()}, {"spawn", base->SpawnPos()}};
        // Each point that is out of reach gets its own line. The message spells out "1 unit", so
        // change it together with kPointReach.
        for (const auto& point : points)
            if (!navigation.SamplePosition(point.point, kPointReach).found)
                info.AddProblem(file + ": base " + std::to_string(base->IDwarehouse()) + ": the " + point.name +
                                " point is not within 1 unit of the navigation mesh");
    }
}

}  // namespace Game01::Scripts::Scene
