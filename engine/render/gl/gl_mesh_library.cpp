/*
 * Keeps shape geometry in static GL buffers, streams per-instance data and gathers unlit triangles
 * for batched drawing. Constructing either class needs a current context with its entry points
 * loaded. Instances must be uploaded before the draws that read them, and a draw then picks its
 * run by index into that upload. The unlit batch works apart from this: quads pile up on the CPU
 * until they are flushed, so quads left over when another user takes the batch are drawn with that
 * user's.
 */
#include "engine/render/gl/gl_mesh_library.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

namespace {

// Offsets into vertex structures, as the pointer argument GL expects.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }  // NOLINT: GL's API

}  // namespace

// The lit program's per-instance attributes follow its two per-vertex ones (see gl_shaders.cpp).
constexpr GLuint kModelLocation = 2;         // four columns
// A matrix attribute takes one location per column, so the model matrix fills 2 to 5, the normal
// matrix 6 to 8, and the colour comes at 9.
constexpr GLuint kNormalMatrixLocation = 6;  // three columns
constexpr GLuint kColorLocation = 9;

MeshLibrary::MeshLibrary() : instances_(MakeBuffer()) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const auto shape = static_cast<MeshShape>(i);
        for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
            UploadedMesh& mesh = meshes_[static_cast<std::size_t>(i)][static_cast<std::size_t>(detail)];
            // The skipped slots keep empty objects and an index count of 0; Mesh() never returns
            // them, as it sends such shapes to level 0.
            if (detail > 0 && !HasDetailLevels(shape)) continue;
            const MeshData data = BuildMesh(shape, detail);
            mesh.vertexArray = MakeVertexArray();
            mesh.vertices = MakeBuffer();
            mesh.indices = MakeBuffer();
            mesh.indexCount = static_cast<GLsizei>(data.indices.size());
            // The vertex array must be bound first: it records the element buffer binding and the
            // attribute setup that follow.
            glBindVertexArray(mesh.vertexArray.id());
            glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.id());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
            // Enabling and the divisor of 1, which advances an attribute once per instance, are
            // set here for good. The pointers are left to DrawInstances, since they depend on
            // where the run starts.
            for (GLuint location = kModelLocation; location <= kColorLocation; ++location) {
                glEnableVertexAttribArray(location);
                glVertexAttribDivisor(location, 1);
            }
        }
    }
    glBindVertexArray(0);
}

const MeshLibrary::UploadedMesh& MeshLibrary::Mesh(MeshShape shape, int detail) const {
    // Out-of-range levels are clamped, so a detail of -1 gives level 0 and a too high one the last
    // level.
    const auto level = HasDetailLevels(shape) ? static_cast<std::size_t>(std::clamp(detail, 0, kMeshDetailLevels - 1)) : 0u;
    return meshes_[static_cast<std::size_t>(shape)][level];
}

int MeshLibrary::TriangleCount(MeshShape shape, int detail) const { return Mesh(shape, detail).indexCount / 3; }

void MeshLibrary::UploadInstances(const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    const std::size_t bytes = instances.size() * sizeof(MeshInstance);
    // A fresh store each frame, so the driver need not wait for the last frame's draws to read it.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    // Allocating with null data drops the old store. A MeshInstance is 29 floats or 116 bytes, so
    // 100 of them need 11600 bytes and reserve 23200, which lasts up to 200 instances.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void MeshLibrary::DrawInstances(MeshShape shape, int detail, std::size_t first, std::size_t count) {
    if (count == 0) return;
    const UploadedMesh& mesh = Mesh(shape, detail);
    glBindVertexArray(mesh.vertexArray.id());
    // GL 3.3 has no base instance: the instance attributes are pointed at the run's first one.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // With `first` at 10 the run starts at byte 1160: the model columns are at 1160, 1176, 1192
    // and 1208, the normal matrix starts at 1224 and the colour at 1260.
    const std::size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kNormalMatrixLocation + column, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float)));
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

UnlitBatch::UnlitBatch() : vertexArray_(MakeVertexArray()), buffer_(MakeBuffer()) {
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(UnlitVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UnlitVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UnlitVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UnlitVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UnlitVertex, mode)));
    glBindVertexArray(0);
}

void UnlitBatch::AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs,
                         const std::array<Color, 4>& colors, float mode) {
    // Splits the quad along the diagonal from corner 0 to corner 2, so the corners must go round
    // the edge in order, not in rows.
    for (const std::size_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        const Vector3& p = corners[i];
        const Color& c = colors[i];
        vertices_.push_back({p.x, p.y, p.z, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a, mode});
    }
}

void UnlitBatch::AddQuad(const std::array<Vector3, 4>& corners, Color color, float mode) {
    AddQuad(corners, {Vector2{}, Vector2{}, Vector2{}, Vector2{}}, {color, color, color, color}, mode);
}

void UnlitBatch::Flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const std::size_t bytes = vertices_.size() * sizeof(UnlitVertex);
    // Grows to twice the need: one quad is 6 vertices of 40 bytes, so 240 bytes reserve 480. A
    // batch that fits overwrites the same store; GL keeps command order, so draws issued earlier
    // still see their own data.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Clearing keeps the vector's memory for the next batch and stops these triangles from being
    // drawn twice.
    vertices_.clear();
}

}  // namespace engine::gl
