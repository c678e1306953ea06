#pragma once
// Exact casts of a capsule (a sphere when its centres coincide, a ray when its radius is 0) along
// a straight line against one shape. Each cast splits the swept contact into feature pairs
// (end sphere against face, edge or corner; body against edge; body against body) and takes the
// earliest, so box edges stay sharp and the distance is exact up to float rounding.

#include <optional>

#include "engine/physics/internal/shapes.h"

namespace engine::physics_detail {

struct SweepHit {
    float distance = 0.0f;
    Vector3 point;   // on the target's surface
    Vector3 normal;  // from the target towards the caster
    // The normal is the target's own surface normal there, not the direction off an edge or corner.
    bool onFace = true;
};

// Whether `candidate` comes before `current` along a cast: earlier, or at the same moment (within
// rounding) on a face where `current` is on an edge.
bool IsEarlier(const SweepHit& candidate, const SweepHit& current);

// `direction` is a unit vector and the caster must not overlap the target at the start.
std::optional<SweepHit> Sweep(const CapsuleShape& caster, Vector3 direction, float maxDistance,
                              const CapsuleShape& target);
std::optional<SweepHit> Sweep(const CapsuleShape& caster, Vector3 direction, float maxDistance, const BoxShape& target);
std::optional<SweepHit> Sweep(const CapsuleShape& caster, Vector3 direction, float maxDistance,
                              const TriangleShape& target);

// Entry distance of a ray into a world-aligned box, if it enters within maxDistance (0 when the
// origin is inside).
std::optional<float> RayEntersAabb(Vector3 origin, Vector3 direction, float maxDistance, const Aabb& box);

}  // namespace engine::physics_detail
