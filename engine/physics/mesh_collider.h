#pragma once
// A static triangle mesh in its object's local space (scaled with the object). It takes part in
// queries and triggers and, when it does not move with a rigid body, in contacts.
// Mesh-against-mesh trigger pairs never overlap.

#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    explicit MeshCollider(GameObject& owner);
    MeshCollider(GameObject& owner, std::vector<Vector3> vertices, std::vector<int> triangles);

    ColliderKind kind() const override { return ColliderKind::Mesh; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    // Triangles with an index out of range, and a trailing incomplete one, are dropped with an
    // error line.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
