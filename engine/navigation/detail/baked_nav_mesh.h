#pragma once
// Private to the navigation module: a baked mesh as plain data, before Detour links its tiles.
// A fresh bake and a mesh read back from the cache both become a NavMesh through
// AssembleNavMesh, so the two are the same mesh.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/nav_mesh.h"

namespace engine::navigation_detail {

struct BakedTile {
    int x = 0;
    int z = 0;
    std::vector<unsigned char> bytes;  // Detour's tile data, as dtCreateNavMeshData made it
};

struct BakedNavMesh {
    Vector3 origin;
    float tileLength = 0.0f;
    int maxTiles = 0;
    int maxPolygons = 0;
    NavMeshBakeSettings settings;  // as used: sanitised, with the cell height the bake chose
    NavMeshStats stats;
    std::vector<BakedTile> tiles;  // in row order
};

// The bake itself; nothing (with a log line saying why) when nothing walkable came out.
std::optional<BakedNavMesh> BakeNavMeshData(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings);

// The Detour mesh and query over the tiles; nullptr with a log line when Detour refuses them.
std::unique_ptr<NavMesh> AssembleNavMesh(const BakedNavMesh& baked);

}  // namespace engine::navigation_detail
