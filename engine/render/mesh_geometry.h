#pragma once
// Triangle meshes of the procedural shapes, built once and uploaded by the renderer. Triangles
// wind clockwise seen from outside (the cross product of their first two edges points out).

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/mesh_shape.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Round shapes come in levels of detail, 0 the finest; boxes and planes have one level and ignore
// the argument.
inline constexpr int kMeshDetailLevels = 4;
// Farther from its true outline than this, in screen pixels, a silhouette starts to look faceted.
inline constexpr float kMaxSilhouetteErrorPixels = 0.5f;

bool HasDetailLevels(MeshShape shape);
// Segments around the axis of a round shape at that level (24 at level 0).
int SegmentsOfDetail(int detail);
MeshData BuildMesh(MeshShape shape, int detail = 0);

// The coarsest level whose outline stays within kMaxSilhouetteErrorPixels of the true round one
// when the shape's radius covers `radiusPixels` on screen; level 0 at any larger size.
int DetailForScreenRadius(float radiusPixels);

}  // namespace engine
