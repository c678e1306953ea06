#pragma once
// Private to the navigation module: what a NavMesh holds.

#include "engine/navigation/detail/recast_owners.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

struct NavMesh::Impl {
    navigation_detail::DetourNavMeshPtr mesh;
    // Detour's query keeps its search nodes between calls; one query serves one thread (ours).
    navigation_detail::DetourQueryPtr query;
    NavMeshStats stats;
    NavMeshBakeSettings settings;
};

}  // namespace engine
