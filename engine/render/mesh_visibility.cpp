#include "engine/render/mesh_visibility.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/mesh_geometry.h"

namespace engine {

namespace {

// The farthest any point of the unit shape lies from its centre (see mesh_shape.h for the sizes).
float LocalRadius(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return 0.8660254f;  // half the diagonal of the unit cube
        case MeshShape::Sphere: return 0.5f;
        case MeshShape::Capsule: return 1.0f;         // the poles
        case MeshShape::Cylinder: return 1.1180340f;  // a rim: sqrt(1 + 0.25)
        case MeshShape::Plane: return 7.0710678f;     // a corner of the 10 x 10 square
    }
    return 1.0f;
}

Vector3 Column(const Matrix4& m, int column) { return {m.At(0, column), m.At(1, column), m.At(2, column)}; }

float LargestScale(const Matrix4& world) {
    return std::max({Column(world, 0).Magnitude(), Column(world, 1).Magnitude(), Column(world, 2).Magnitude()});
}

}  // namespace

BoundingSphere BoundsOf(MeshShape shape, const Matrix4& world) {
    return {Column(world, 3), LocalRadius(shape) * LargestScale(world)};
}

ViewFrustum::ViewFrustum(const Matrix4& viewProjection) {
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is one plane, the sum or
    // difference of the last row and another.
    auto row = [&](int r) {
        return Vector4{viewProjection.At(r, 0), viewProjection.At(r, 1), viewProjection.At(r, 2), viewProjection.At(r, 3)};
    };
    const Vector4 w = row(3);
    std::size_t next = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4 a = row(axis);
        for (const float sign : {1.0f, -1.0f}) {
            const Vector3 normal{w.x + sign * a.x, w.y + sign * a.y, w.z + sign * a.z};
            const float length = normal.Magnitude();
            const float scale = length > 0.0f ? 1.0f / length : 0.0f;
            planes_[next++] = {normal * scale, (w.w + sign * a.w) * scale};
        }
    }
}

bool ViewFrustum::Intersects(const BoundingSphere& sphere) const {
    return std::all_of(planes_.begin(), planes_.end(), [&](const Plane& plane) {
        return Vector3::Dot(plane.normal, sphere.centre) + plane.offset >= -sphere.radius;
    });
}

int DetailFor(MeshShape shape, const Matrix4& world, const CameraView& camera, float viewportHeight) {
    if (!HasDetailLevels(shape)) return 0;
    const BoundingSphere bounds = BoundsOf(shape, world);
    // Measured at the sphere's nearest point, so a long capsule seen end-on keeps its finest level.
    const float distance = std::max(Vector3::Distance(bounds.centre, camera.position) - bounds.radius, camera.nearClip);
    const float pixelsPerUnit = viewportHeight * 0.5f / std::tan(camera.fieldOfView * math::kDeg2Rad * 0.5f) / distance;
    // Round shapes turn about their y axis: the outline's radius is half the unit width, scaled
    // by the larger of the two scales across it.
    const float roundRadius = 0.5f * std::max(Column(world, 0).Magnitude(), Column(world, 2).Magnitude());
    return DetailForScreenRadius(roundRadius * pixelsPerUnit);
}

}  // namespace engine
