#pragma once
// The procedural shapes uploaded once at every level of detail, each with its vertex array; the
// frame's mesh instances (placement and colour) streamed into one buffer and drawn as runs of one
// shape each; and a growing vertex stream for the unlit triangles rebuilt every frame.

#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/gl/gl_objects.h"
#include "engine/render/mesh_geometry.h"
#include "engine/render/mesh_shape.h"

namespace engine::gl {

// One mesh to draw, as the lit program reads it per instance.
struct MeshInstance {
    std::array<float, 16> model;        // column by column
    std::array<float, 9> normalMatrix;  // the upper 3 x 3, column by column
    std::array<float, 4> color;
};

class MeshLibrary {
public:
    MeshLibrary();

    // Replaces the instances the following draws read.
    void UploadInstances(const std::vector<MeshInstance>& instances);
    // Draws `count` uploaded instances from `first` on as the shape at that level of detail.
    void DrawInstances(MeshShape shape, int detail, std::size_t first, std::size_t count);
    // Triangles of one instance of the shape at that level.
    int TriangleCount(MeshShape shape, int detail) const;

private:
    struct UploadedMesh {
        Object vertexArray;
        Object vertices;
        Object indices;
        GLsizei indexCount = 0;
    };
    const UploadedMesh& Mesh(MeshShape shape, int detail) const;

    std::array<std::array<UploadedMesh, kMeshDetailLevels>, kMeshShapeCount> meshes_;
    Object instances_;
    std::size_t instanceCapacity_ = 0;
};

struct UnlitVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float mode;
};

// Triangles gathered on the CPU, then uploaded and drawn in one call.
class UnlitBatch {
public:
    UnlitBatch();

    void Clear() { vertices_.clear(); }
    bool empty() const { return vertices_.empty(); }
    // A quad from four corners with their texture coordinates and colours, any winding.
    void AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs, const std::array<Color, 4>& colors,
                 float mode);
    void AddQuad(const std::array<Vector3, 4>& corners, Color color, float mode);
    // Uploads and draws what was gathered, then clears it.
    void Flush();

private:
    std::vector<UnlitVertex> vertices_;
    Object vertexArray_;
    Object buffer_;
    std::size_t capacity_ = 0;
};

}  // namespace engine::gl
