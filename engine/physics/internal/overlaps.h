#pragma once
// Exact overlap tests between our shapes. Touching counts as overlapping.

#include <optional>

#include "engine/physics/internal/shapes.h"

namespace engine::physics_detail {

bool Overlaps(const CapsuleShape& first, const CapsuleShape& second);
bool Overlaps(const CapsuleShape& capsule, const BoxShape& box);
bool Overlaps(const CapsuleShape& capsule, const TriangleShape& triangle);
bool Overlaps(const BoxShape& first, const BoxShape& second);
bool Overlaps(const BoxShape& box, const TriangleShape& triangle);

// How to push a capsule out of a shape it sinks into: the direction away from the shape and the
// distance to move along it so that they only touch.
struct Separation {
    Vector3 normal;
    float depth = 0.0f;
};

// Empty unless the capsule sinks deeper than `tolerance` into the shape.
std::optional<Separation> Penetration(const CapsuleShape& capsule, const CapsuleShape& other, float tolerance);
std::optional<Separation> Penetration(const CapsuleShape& capsule, const BoxShape& box, float tolerance);
std::optional<Separation> Penetration(const CapsuleShape& capsule, const TriangleShape& triangle, float tolerance);

// The direction from the shape towards the capsule, for a capsule that touches or overlaps it.
Vector3 SeparationDirection(const CapsuleShape& capsule, const CapsuleShape& other);
Vector3 SeparationDirection(const CapsuleShape& capsule, const BoxShape& box);
Vector3 SeparationDirection(const CapsuleShape& capsule, const TriangleShape& triangle);

}  // namespace engine::physics_detail
