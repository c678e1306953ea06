/*
 * Tells whether two shapes touch and, for a capsule, which way and how far it must move to get
 * clear. Capsule tests compare the distance between cores with the radii; box-box and box-triangle
 * tests look for an axis that separates the shapes. While the cores are apart, the closest pair
 * gives the direction; once they meet it has none, and the DeepIn helpers choose one. Normals
 * point from the other shape towards the capsule. SeparationDirection follows the same path
 * without the depth, so it also works for shapes that do not touch.
 */
#include "engine/physics/internal/overlaps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/internal/closest_points.h"

namespace engine::physics_detail {

namespace {

// Cross products of nearly parallel edges give axes too short to separate anything.
constexpr float kAxisEpsilon = 1e-6f;

Vector3 AnyPerpendicular(Vector3 v) {
    // Expects a unit vector. Right is avoided when v nearly lies along it, since their cross
    // product would be too short to normalise well.
    const Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, other).Normalized();
}

// Direction and distance between a capsule's core and a point on a shape; falls back to `deep`
// when the core reaches the shape.
Separation FromClosestPair(const ClosestPair& pair, float radius, Separation deep) {
    const float distance = std::sqrt(pair.distanceSquared);
    // The gap uses up part of the radius and the rest is depth: radius 0.5 and distance 0.3 leave
    // 0.2.
    if (distance > 1e-6f) return {(pair.onFirst - pair.onSecond) / distance, radius - distance};
    return deep;
}

Separation DeepInCapsule(const CapsuleShape& capsule, const CapsuleShape& other) {
    // The cores cross: push sideways off the other core, or up when both are points.
    const Vector3 axis = (other.b - other.a).Normalized();
    Vector3 normal = axis == Vector3::Zero() ? Vector3::Up() : AnyPerpendicular(axis);
    const Vector3 mine = (capsule.b - capsule.a).Normalized();
    if (mine != Vector3::Zero() && axis != Vector3::Zero()) {
        // For crossing cores the direction square to both is the shortest way apart. Parallel
        // cores have no such direction and keep the perpendicular chosen above.
        const Vector3 across = Vector3::Cross(mine, axis).Normalized();
        if (across != Vector3::Zero()) normal = across;
    }
    return {normal, capsule.radius + other.radius};
}

Separation DeepInBox(const CapsuleShape& capsule, const BoxShape& box) {
    // The core reaches into the box: leave through the face that needs the shortest push.
    const Vector3 a = box.ToLocal(capsule.a);
    const Vector3 b = box.ToLocal(capsule.b);
    Separation best{Vector3::Up(), math::kInfinity};
    for (std::size_t i = 0; i < 3; ++i) {
        // To leave through the plus face, the core's lowest point must end up a radius beyond it.
        // With half size 1, radius 0.5 and ends at 0.2 and 0.6, that takes 1.3, against 2.1
        // through the minus face.
        const float outPlus = box.half[i] + capsule.radius - std::min(a[i], b[i]);
        const float outMinus = std::max(a[i], b[i]) + box.half[i] + capsule.radius;
        if (outPlus < best.depth) best = {box.axes[i], outPlus};
        if (outMinus < best.depth) best = {-box.axes[i], outMinus};
    }
    return best;
}

Separation DeepInTriangle(const CapsuleShape& capsule, const TriangleShape& tri) {
    Vector3 normal = tri.Normal();
    if (normal == Vector3::Zero()) return {Vector3::Up(), capsule.radius};
    const Vector3 middle = (capsule.a + capsule.b) * 0.5f;
    // Push towards the side that holds the core's middle, so the capsule does not get forced
    // through the triangle.
    if (Vector3::Dot(middle - tri.a, normal) < 0.0f) normal = -normal;
    // The end furthest behind the plane sets the depth: ends at -0.2 and 0.6 with radius 0.5 need
    // 0.7.
    const float lowest = std::min(Vector3::Dot(capsule.a - tri.a, normal), Vector3::Dot(capsule.b - tri.a, normal));
    return {normal, capsule.radius - lowest};
}

ClosestPair CorePair(const CapsuleShape& capsule, const CapsuleShape& other) {
    return ClosestPointsSegmentSegment(capsule.a, capsule.b, other.a, other.b);
}

// Projection radius of a box on an axis.
float BoxRadius(const BoxShape& box, Vector3 axis) {
    // The result grows with the axis's length, as do the distances it is compared with, so callers
    // can pass cross products without normalising them. For half sizes 1, 2 and 3 and a unit axis
    // midway between the first two, it is 0.707 * (1 + 2), about 2.12.
    return box.half.x * std::fabs(Vector3::Dot(box.axes[0], axis)) +
           box.half.y * std::fabs(Vector3::Dot(box.axes[1], axis)) +
           box.half.z * std::fabs(Vector3::Dot(box.axes[2], axis));
}

bool SeparatedOnAxis(Vector3 axis, const BoxShape& box, const std::array<Vector3, 3>& points) {
    const float lengthSquared = axis.SqrMagnitude();
    // False means that this axis proves nothing, so the remaining axes decide. A triangle without
    // area ends up here with its face normal.
    if (lengthSquared <= kAxisEpsilon * kAxisEpsilon) return false;
    const float r = BoxRadius(box, axis);
    const float p0 = Vector3::Dot(points[0] - box.center, axis);
    const float p1 = Vector3::Dot(points[1] - box.center, axis);
    const float p2 = Vector3::Dot(points[2] - box.center, axis);
    const float lo = std::min({p0, p1, p2});
    const float hi = std::max({p0, p1, p2});
    // The triangle's span must lie wholly past one end of the box's span from -r to r. Equality
    // does not separate, so touching counts as overlap.
    return lo > r || hi < -r;
}

}  // namespace

bool Overlaps(const CapsuleShape& first, const CapsuleShape& second) {
    const float reach = first.radius + second.radius;
    return CorePair(first, second).distanceSquared <= reach * reach;
}

bool Overlaps(const CapsuleShape& capsule, const BoxShape& box) {
    return ClosestPointsSegmentBox(capsule.a, capsule.b, box).distanceSquared <= capsule.radius * capsule.radius;
}

bool Overlaps(const CapsuleShape& capsule, const TriangleShape& triangle) {
    return ClosestPointsSegmentTriangle(capsule.a, capsule.b, triangle).distanceSquared <=
           capsule.radius * capsule.radius;
}

bool Overlaps(const BoxShape& first, const BoxShape& second) {
    // Separating axes: the six face normals and the nine edge-edge cross products.
    const Vector3 offset = second.center - first.center;
    const auto separated = [&](Vector3 axis) {
        // Boxes with the same rotation have parallel edges, whose cross products vanish; the face
        // normals decide for them.
        if (axis.SqrMagnitude() <= kAxisEpsilon * kAxisEpsilon) return false;
        return std::fabs(Vector3::Dot(offset, axis)) > BoxRadius(first, axis) + BoxRadius(second, axis);
    };
    for (const Vector3& axis : first.axes)
        if (separated(axis)) return false;
    for (const Vector3& axis : second.axes)
        if (separated(axis)) return false;
    for (const Vector3& a : first.axes)
        for (const Vector3& b : second.axes)
            if (separated(Vector3::Cross(a, b))) return false;
    return true;
}

bool Overlaps(const BoxShape& box, const TriangleShape& tri) {
    const std::array<Vector3, 3> points{tri.a, tri.b, tri.c};
    for (const Vector3& axis : box.axes)
        if (SeparatedOnAxis(axis, box, points)) return false;
    // Thirteen axes are tried: three box faces, this triangle normal, and nine products of box
    // axes and triangle edges. One that separates is enough to stop.
    if (SeparatedOnAxis(Vector3::Cross(tri.b - tri.a, tri.c - tri.a), box, points)) return false;
    const std::array<Vector3, 3> edges{tri.b - tri.a, tri.c - tri.b, tri.a - tri.c};
    for (const Vector3& axis : box.axes)
        for (const Vector3& edge : edges)
            if (SeparatedOnAxis(Vector3::Cross(axis, edge), box, points)) return false;
    return true;
}

std::optional<Separation> Penetration(const CapsuleShape& capsule, const CapsuleShape& other, float tolerance) {
    const ClosestPair pair = CorePair(capsule, other);
    const float reach = capsule.radius + other.radius;
    // Overlaps no deeper than the tolerance are ignored: with reach 1 and tolerance 0.01, cores
    // 0.995 apart give nothing. The separate reach test is needed because squaring hides a
    // negative difference. Unlike in Overlaps, mere touching is no penetration at zero tolerance.
    if (pair.distanceSquared >= (reach - tolerance) * (reach - tolerance) || reach <= tolerance) return std::nullopt;
    Separation separation = FromClosestPair(pair, reach, DeepInCapsule(capsule, other));
    return separation;
}

std::optional<Separation> Penetration(const CapsuleShape& capsule, const BoxShape& box, float tolerance) {
    const ClosestPair pair = ClosestPointsSegmentBox(capsule.a, capsule.b, box);
    const float r = capsule.radius;
    if (r <= tolerance || pair.distanceSquared >= (r - tolerance) * (r - tolerance)) return std::nullopt;
    // 1e-12 is the square of the distance limit in FromClosestPair, so the two must change
    // together. DeepInBox is worked out only when the core reaches the box.
    if (pair.distanceSquared > 1e-12f) return FromClosestPair(pair, r, {});
    return DeepInBox(capsule, box);
}

std::optional<Separation> Penetration(const CapsuleShape& capsule, const TriangleShape& triangle, float tolerance) {
    const ClosestPair pair = ClosestPointsSegmentTriangle(capsule.a, capsule.b, triangle);
    const float r = capsule.radius;
    if (r <= tolerance || pair.distanceSquared >= (r - tolerance) * (r - tolerance)) return std::nullopt;
    if (pair.distanceSquared > 1e-12f) return FromClosestPair(pair, r, {});
    return DeepInTriangle(capsule, triangle);
}

Vector3 SeparationDirection(const CapsuleShape& capsule, const CapsuleShape& other) {
    // The radius of 0 affects the depth alone, which is dropped here.
    return FromClosestPair(CorePair(capsule, other), 0.0f, DeepInCapsule(capsule, other)).normal;
}

Vector3 SeparationDirection(const CapsuleShape& capsule, const BoxShape& box) {
    return FromClosestPair(ClosestPointsSegmentBox(capsule.a, capsule.b, box), 0.0f, DeepInBox(capsule, box)).normal;
}

Vector3 SeparationDirection(const CapsuleShape& capsule, const TriangleShape& triangle) {
    // Near an edge or corner the direction follows the closest points and may lean away from the
    // face normal; a core that reaches the triangle gets the normal itself.
    return FromClosestPair(ClosestPointsSegmentTriangle(capsule.a, capsule.b, triangle), 0.0f,
                           DeepInTriangle(capsule, triangle))
        .normal;
}

}  // namespace engine::physics_detail
