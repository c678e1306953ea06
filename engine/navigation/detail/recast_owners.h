#pragma once
// Private to the navigation module: owners for Recast and Detour objects, each released by the
// library's own free function, and the mapping between our area ids and theirs.

#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/navigation/nav_area.h"

namespace engine::navigation_detail {

template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* object) const {
        Free(object);
    }
};

using HeightfieldPtr = std::unique_ptr<rcHeightfield, FreeWith<&rcFreeHeightField>>;
using CompactHeightfieldPtr = std::unique_ptr<rcCompactHeightfield, FreeWith<&rcFreeCompactHeightfield>>;
using ContourSetPtr = std::unique_ptr<rcContourSet, FreeWith<&rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, FreeWith<&rcFreePolyMesh>>;
using PolyMeshDetailPtr = std::unique_ptr<rcPolyMeshDetail, FreeWith<&rcFreePolyMeshDetail>>;
using DetourNavMeshPtr = std::unique_ptr<dtNavMesh, FreeWith<&dtFreeNavMesh>>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, FreeWith<&dtFreeNavMeshQuery>>;
using DetourDataPtr = std::unique_ptr<unsigned char, FreeWith<&dtFree>>;

// Recast keeps area 0 for "not walkable", so our area n is their area n + 1, and polygon flag
// bit n marks our area n (Detour filters on flags).
constexpr unsigned char RecastAreaOf(int area) {
    return area == kNavAreaNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}
constexpr int AreaOfRecast(unsigned char recastArea) { return static_cast<int>(recastArea) - 1; }
constexpr unsigned short PolyFlagsOf(unsigned char recastArea) {
    return static_cast<unsigned short>(NavAreaBit(AreaOfRecast(recastArea)));
}

}  // namespace engine::navigation_detail
