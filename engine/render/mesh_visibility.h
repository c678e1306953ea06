#pragma once
// What decides whether a mesh is drawn and how finely: the six planes of a camera's view volume
// tested against a mesh's bounding sphere, and the size its round outline covers on screen.

#include <array>

#include "engine/math/vector.h"
#include "engine/render/camera_view.h"
#include "engine/render/matrix4.h"
#include "engine/render/mesh_shape.h"

namespace engine {

struct BoundingSphere {
    Vector3 centre;
    float radius = 0.0f;
};

// The sphere around a shape placed by `world` (scale, rotation, translation, as MeshItem::world).
BoundingSphere BoundsOf(MeshShape shape, const Matrix4& world);

class ViewFrustum {
public:
    // From the matrix that takes the world to clip space (CameraView::ViewProjection).
    explicit ViewFrustum(const Matrix4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool Intersects(const BoundingSphere& sphere) const;

private:
    struct Plane {
        Vector3 normal;  // points into the volume
        float offset = 0.0f;
    };
    std::array<Plane, 6> planes_;
};

// The level of detail (see mesh_geometry.h) a shape placed by `world` needs, seen by `camera` in a
// viewport `viewportHeight` pixels high: finer the larger its round outline is on screen.
int DetailFor(MeshShape shape, const Matrix4& world, const CameraView& camera, float viewportHeight);

}  // namespace engine
