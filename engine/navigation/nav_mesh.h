#pragma once
// A baked navigation mesh and the queries on it. Queries are synchronous and deterministic:
// the same mesh and the same questions give the same answers, bit for bit.

#include <array>
#include <memory>

#include "engine/math/vector.h"
#include "engine/navigation/nav_area.h"
#include "engine/navigation/nav_mesh_build_input.h"
#include "engine/navigation/nav_path.h"

namespace engine {

// Which areas a query may cross, and what each costs per metre (at least 1).
struct NavQueryFilter {
    NavAreaMask areaMask = kNavAllAreas;
    std::array<float, kNavAreaCount> areaCosts = UnitCosts();

    static constexpr std::array<float, kNavAreaCount> UnitCosts() {
        std::array<float, kNavAreaCount> costs{};
        costs.fill(1.0f);
        return costs;
    }
};

struct NavMeshStats {
    int tiles = 0;
    int polygons = 0;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

class NavMesh {
public:
    // The Recast and Detour objects behind the mesh; only the navigation module's sources see them.
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Bakes a mesh; nullptr (with a log line saying why) when nothing walkable came out.
    static std::unique_ptr<NavMesh> Bake(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings = {});

    // The nearest point of the mesh within `maxDistance` (straight-line, in 3D) on the areas of
    // `areaMask`.
    NavMeshHit SamplePosition(Vector3 point, float maxDistance, NavAreaMask areaMask = kNavAllAreas) const;

    // Plans from `start` to `end`, both already on the mesh (within a short distance of it). The
    // start polygon may lie in an area the filter excludes, so that an agent standing in a
    // freshly closed area can still walk out of it. When `end` cannot be reached, the path is
    // partial and ends at the reachable point nearest to it.
    NavPath FindPath(Vector3 start, Vector3 end, const NavQueryFilter& filter) const;

    const NavMeshStats& stats() const;
    const NavMeshBakeSettings& settings() const;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
