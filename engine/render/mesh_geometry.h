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

MeshData BuildMesh(MeshShape shape);

}  // namespace engine
