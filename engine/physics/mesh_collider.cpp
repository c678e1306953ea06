/*
 * Cleans mesh data before storing it, so that code walking the triangles can index the vertices
 * without range checks. Both ways of supplying a mesh go through SetMesh, which repairs vertices
 * first and then filters triangles.
 */
#include "engine/physics/mesh_collider.h"

#include <string>

#include "engine/kernel/log.h"
#include "engine/physics/internal/checks.h"

namespace engine {

MeshCollider::MeshCollider(GameObject& owner) : Collider(owner) {}

MeshCollider::MeshCollider(GameObject& owner, std::vector<Vector3> vertices, std::vector<int> triangles)
    : Collider(owner) {
    SetMesh(std::move(vertices), std::move(triangles));
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    for (Vector3& v : vertices) {
        if (physics_detail::IsFinite(v)) continue;
        log::Error("MeshCollider of '" + name() + "': a vertex is not finite; it is moved to the origin");
        // Replaced rather than removed, since removal would shift every later index.
        v = Vector3::Zero();
    }
    if (triangles.size() % 3 != 0) {
        log::Error("MeshCollider of '" + name() + "': " + std::to_string(triangles.size()) +
                   " indices do not make whole triangles; the last one is dropped");
        // Integer division rounds down: 8 indices give 8 / 3 * 3 = 6.
        triangles.resize(triangles.size() / 3 * 3);
    }
    std::vector<int> kept;
    kept.reserve(triangles.size());
    std::size_t dropped = 0;
    const auto count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const int a = triangles[i];
        const int b = triangles[i + 1];
        const int c = triangles[i + 2];
        // With 4 vertices the valid indices are 0 to 3, and one bad corner drops the triangle.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (dropped > 0)
        log::Error("MeshCollider of '" + name() + "': " + std::to_string(dropped) +
                   " triangles name vertices that do not exist and are dropped");
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    // Comes last, once both arrays are in place.
    ShapeChanged();
}

}  // namespace engine
