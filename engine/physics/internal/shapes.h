#pragma once
// World-space shapes for our exact queries. A sphere is a capsule whose two centres coincide and
// a ray is a sphere of radius 0, so one caster type serves every cast.

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine::physics_detail {

struct CapsuleShape {
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;

    bool IsSphere() const { return a == b; }
    bool operator==(const CapsuleShape&) const = default;
};

// An oriented box: unit axes and the half extent along each.
struct BoxShape {
    Vector3 center;
    std::array<Vector3, 3> axes{Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half;

    static BoxShape Make(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    Vector3 ToLocal(Vector3 world) const;
    Vector3 ToWorld(Vector3 local) const;
    Vector3 Corner(int index) const;  // index bits pick -/+ on x, y, z
    bool operator==(const BoxShape&) const = default;
};

struct TriangleShape {
    Vector3 a;
    Vector3 b;
    Vector3 c;

    // Unit normal by the right-hand rule, zero for a degenerate triangle.
    Vector3 Normal() const { return Vector3::Cross(b - a, c - a).Normalized(); }
};

struct Aabb {
    Vector3 min;
    Vector3 max;

    static Aabb Of(const CapsuleShape& capsule);
    static Aabb Of(const BoxShape& box);
    static Aabb Of(const TriangleShape& triangle);
    Aabb Expanded(float amount) const;
    Aabb Merged(const Aabb& other) const;
    bool Overlaps(const Aabb& other) const;
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
    bool operator==(const Aabb&) const = default;
};

}  // namespace engine::physics_detail
