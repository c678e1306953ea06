#pragma once
// What the traversal probes share: a hit of distance 0 (a collider overlapping the probe's start)
// is no hit, and a flattened direction is horizontal and of unit length, or zero when too short.

#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"

namespace Vellotrix::Climbing {

inline constexpr float kFlattenEpsilon = 1e-5f;

// The nearest hit of a real distance; none when every hit started inside its collider.
inline std::optional<engine::RaycastHit> NearestHit(const std::vector<engine::RaycastHit>& hits) {
    std::optional<engine::RaycastHit> best;
    for (const engine::RaycastHit& hit : hits)
        if (hit.distance > 0.0f && (!best || hit.distance < best->distance)) best = hit;
    return best;
}

inline engine::Vector3 Flattened(engine::Vector3 direction) {
    const engine::Vector3 flat{direction.x, 0.0f, direction.z};
    const float length = flat.Magnitude();
    return length > kFlattenEpsilon ? flat / length : engine::Vector3::Zero();
}

}  // namespace Vellotrix::Climbing
