#pragma once
// What a navigation mesh is baked from: world-space triangles (the static colliders of a scene,
// or boxes made here), volumes that give the surface inside them an area, and the size of the
// character the mesh is made for.

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/navigation/nav_area.h"

namespace engine {

// A box, possibly rotated, whose walkable surface gets `area`.
struct NavMeshAreaVolume {
    Vector3 center;
    Vector3 size = Vector3::One();  // full lengths along the box's own axes
    Quaternion rotation;
    int area = kNavAreaWalkable;
};

struct NavMeshBuildInput {
    // Consecutive triples of corners. Either winding counts: a surface no steeper than the slope
    // limit is walkable whichever side it faces.
    std::vector<Vector3> triangles;
    // Applied in order: where volumes overlap, the later one wins.
    std::vector<NavMeshAreaVolume> areaVolumes;
};

// Defaults fit a character 2 m tall with a 0.28 m radius on a map about 120 m across.
struct NavMeshBakeSettings {
    float agentRadius = 0.28f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;       // highest step an agent walks up
    float maxSlope = 45.0f;      // degrees
    float cellSize = 0.14f;      // horizontal voxel size: half the radius, so walls keep exactly one radius
    float cellHeight = 0.05f;    // vertical voxel size
    float tileSize = 24.0f;      // metres per side of a tile; large maps bake tile by tile
    float minRegionArea = 2.0f;  // square metres; smaller islands are dropped (tops of crates)
};

// Appends the twelve triangles of a box, faces wound outward.
void AppendBoxTriangles(std::vector<Vector3>& triangles, Vector3 center, Vector3 size,
                        Quaternion rotation = Quaternion::Identity());

}  // namespace engine
