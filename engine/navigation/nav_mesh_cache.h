#pragma once
// Baking a mesh takes far longer than reading one, and a map's mesh only changes when its
// geometry or the bake settings do. The cache keeps the last bake in one file, under a hash of
// everything the bake reads; a file that is damaged, cut short or made from other input is
// ignored (one log line) and replaced by a fresh bake.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/navigation/nav_mesh.h"

namespace engine {

// The file name the cache uses inside a data folder.
inline constexpr const char* kNavMeshCacheFileName = "navigation-mesh.cache";

// A hash of the triangles, the area volumes and the settings, as given.
std::uint64_t NavMeshInputHash(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings);

// The mesh from `cacheFile` when it holds the bake of this input, else a fresh bake, which is
// then written there atomically (a failed write is logged and costs nothing else). The result
// is the same mesh either way; nullptr when the bake fails.
std::unique_ptr<NavMesh> BakeNavMeshCached(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings,
                                           const std::filesystem::path& cacheFile);

}  // namespace engine
