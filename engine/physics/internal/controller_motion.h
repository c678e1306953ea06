#pragma once
// The character controller's move, apart from the world it moves in: depenetrate, then three
// passes (up by the step offset and any upward motion, sideways with collide-and-slide, down by
// what was lifted and any downward motion). A step that ends on ground too steep to stand on is
// tried again without the step offset, so that steep slopes cannot be climbed a step at a time.

#include <optional>

#include "engine/physics/collision_flags.h"
#include "engine/physics/internal/overlaps.h"
#include "engine/physics/internal/shapes.h"
#include "engine/physics/internal/sweeps.h"

namespace engine::physics_detail {

// What the move needs to ask of the world.
class ControllerSweeper {
public:
    virtual ~ControllerSweeper() = default;
    // The first thing that blocks the capsule moving `distance` along the unit `direction`.
    virtual std::optional<SweepHit> Sweep(const CapsuleShape& capsule, Vector3 direction, float distance) = 0;
    virtual std::optional<Separation> DeepestPenetration(const CapsuleShape& capsule) = 0;
};

struct ControllerSettings {
    float radius = 0.5f;
    float halfSegment = 0.5f;  // from the capsule's centre to each end sphere's centre
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
};

struct ControllerMove {
    Vector3 displacement;
    CollisionFlags flags = CollisionFlags::None;
};

ControllerMove MoveController(ControllerSweeper& world, Vector3 center, Vector3 motion,
                              const ControllerSettings& settings);

}  // namespace engine::physics_detail
