#pragma once
// The navigation module: the engine's one navigation mesh, the agents that walk it (moved in the
// frame's navigation step, in the order they woke) and who may walk which area.
//
// Area access is decided when an agent plans: an area is open to everyone (the default), closed
// to everyone, or restricted to the agents a rule admits. Every change of access or cost makes
// every agent with a destination plan again at once.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/kernel/engine_module.h"
#include "engine/kernel/handle.h"
#include "engine/navigation/nav_area.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class Engine;
class NavMeshAgent;

// Whether an agent may enter an area; asked each time the agent plans.
using NavAreaRule = std::function<bool(const NavMeshAgent&)>;

class NavigationModule final : public EngineModule {
public:
    explicit NavigationModule(Engine& engine);
    ~NavigationModule() override;
    NavigationModule(const NavigationModule&) = delete;
    NavigationModule& operator=(const NavigationModule&) = delete;

    // The engine's navigation module, added on first use.
    static NavigationModule& Of(Engine& engine);

    // --- the mesh ---
    // Bakes and installs a new mesh. On failure the log says why and the current mesh stays.
    bool Bake(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings = {});
    // Where Bake keeps the last bake and reads it back when the input is the same (see
    // nav_mesh_cache.h); empty, the default, always bakes.
    void SetBakeCacheFile(std::filesystem::path file) { bakeCacheFile_ = std::move(file); }
    const std::filesystem::path& bakeCacheFile() const { return bakeCacheFile_; }
    // Installs a mesh baked elsewhere; nullptr removes it. Enabled agents are placed on the new
    // mesh and plan again toward their destinations.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);
    const NavMesh* navMesh() const { return mesh_.get(); }
    bool hasNavMesh() const { return mesh_ != nullptr; }

    // Nearest mesh point within `maxDistance` (3D) on the areas of the mask; not found without a mesh.
    NavMeshHit SamplePosition(Vector3 point, float maxDistance, NavAreaMask areaMask = kNavAllAreas) const;

    // How far from the mesh a destination, a warp target or a newly enabled agent may be and
    // still be placed on it.
    float snapDistance() const { return snapDistance_; }
    void SetSnapDistance(float distance);

    // --- areas ---
    void OpenArea(int area);
    void CloseArea(int area);
    // Open only to the agents `admits` accepts (an empty rule admits nobody).
    void RestrictArea(int area, NavAreaRule admits);
    bool IsAreaOpenTo(int area, const NavMeshAgent& agent) const;
    // Cost per metre of an area for every agent; at least 1.
    void SetAreaCost(int area, float cost);
    float AreaCost(int area) const;
    // What `agent` plans with: its own mask less the areas closed to it, and the area costs.
    NavQueryFilter FilterFor(const NavMeshAgent& agent) const;

    void OnNavigation() override;

private:
    friend class NavMeshAgent;

    struct AreaAccess {
        bool open = true;
        NavAreaRule admits;  // asked when the area is not open
    };

    void Register(NavMeshAgent& agent);
    void ReplanAll();
    bool CheckArea(int area, const char* operation) const;

    Engine* engine_;
    std::filesystem::path bakeCacheFile_;
    std::unique_ptr<NavMesh> mesh_;
    std::array<AreaAccess, kNavAreaCount> access_{};
    std::array<float, kNavAreaCount> costs_ = NavQueryFilter::UnitCosts();
    std::vector<Handle<NavMeshAgent>> agents_;  // in the order they woke
    float snapDistance_ = 2.0f;
};

}  // namespace engine
