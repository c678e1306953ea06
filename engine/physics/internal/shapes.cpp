/*
 * Builds oriented boxes, converts points between world and box coordinates, and wraps capsules,
 * boxes and triangles in world-aligned bounds. The conversions are plain dot products and sums, so
 * they undo each other only while the box axes are unit length and at right angles, which Make
 * keeps for a unit rotation.
 */
#include "engine/physics/internal/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {
Vector3 Min(Vector3 p, Vector3 q) { return {std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)}; }
Vector3 Max(Vector3 p, Vector3 q) { return {std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

BoxShape BoxShape::Make(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    BoxShape box;
    box.center = center;
    box.axes = {rotation * Vector3::Right(), rotation * Vector3::Up(), rotation * Vector3::Forward()};
    // A negative half extent would swap the signs that Corner picks and turn the bounds inside
    // out, so only the size is kept.
    box.half = Abs(halfExtents);
    return box;
}

Vector3 BoxShape::ToLocal(Vector3 world) const {
    const Vector3 d = world - center;
    return {Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2])};
}

Vector3 BoxShape::ToWorld(Vector3 local) const {
    return center + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
}

Vector3 BoxShape::Corner(int index) const {
    // Index 5 has bits 1 and 4 set, so it gives +x, -y, +z.
    const float sx = (index & 1) != 0 ? 1.0f : -1.0f;
    const float sy = (index & 2) != 0 ? 1.0f : -1.0f;
    const float sz = (index & 4) != 0 ? 1.0f : -1.0f;
    return ToWorld({sx * half.x, sy * half.y, sz * half.z});
}

Aabb Aabb::Of(const CapsuleShape& capsule) {
    const Vector3 r{capsule.radius, capsule.radius, capsule.radius};
    return {Min(capsule.a, capsule.b) - r, Max(capsule.a, capsule.b) + r};
}

Aabb Aabb::Of(const BoxShape& box) {
    // Each axis adds the size of its own reach along x, y and z. A cube of half extent 1 turned 45
    // degrees about y reaches 0.707 + 0.707 = 1.414 along x.
    const Vector3 extent =
        Abs(box.axes[0]) * box.half.x + Abs(box.axes[1]) * box.half.y + Abs(box.axes[2]) * box.half.z;
    return {box.center - extent, box.center + extent};
}

Aabb Aabb::Of(const TriangleShape& triangle) {
    return {Min(Min(triangle.a, triangle.b), triangle.c), Max(Max(triangle.a, triangle.b), triangle.c)};
}

Aabb Aabb::Expanded(float amount) const {
    const Vector3 e{amount, amount, amount};
    return {min - e, max + e};
}

Aabb Aabb::Merged(const Aabb& other) const { return {Min(min, other.min), Max(max, other.max)}; }

bool Aabb::Overlaps(const Aabb& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
}

}  // namespace engine::physics_detail
