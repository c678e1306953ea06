#pragma once
// The procedural shapes uploaded once, each with its vertex array, and a growing vertex stream
// for the unlit triangles rebuilt every frame.

#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/gl/gl_objects.h"
#include "engine/render/mesh_shape.h"

namespace engine::gl {

class MeshLibrary {
public:
    MeshLibrary();

    // Binds the shape's vertex array and draws it.
    void Draw(MeshShape shape) const;

private:
    struct UploadedMesh {
        Object vertexArray;
        Object vertices;
        Object indices;
        GLsizei indexCount = 0;
    };
    std::array<UploadedMesh, kMeshShapeCount> meshes_;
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
