#pragma once
// Bakes the game scene's navigation mesh from its static colliders when it wakes, and checks that
// every base's collect, sell and spawn points lie within 1 unit of the mesh (a walking figure
// looks for its collect point that far). It is created last, so every collider of the scene has
// joined the physics world before it runs.

#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/navigation/nav_mesh_build_input.h"

namespace Game01::Scripts::Scene {

class GameSceneInfo;

class SceneNavMeshBaker final : public engine::Component {
public:
    static constexpr float kPointReach = 1.0f;

    SceneNavMeshBaker(engine::GameObject& owner, engine::Handle<GameSceneInfo> info,
                      std::vector<engine::NavMeshAreaVolume> doorways);

    void Awake() override;

private:
    void CheckBasePoints(GameSceneInfo& info) const;

    engine::Handle<GameSceneInfo> info_;
    std::vector<engine::NavMeshAreaVolume> doorways_;
};

}  // namespace Game01::Scripts::Scene
