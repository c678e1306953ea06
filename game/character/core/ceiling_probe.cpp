#include "game/character/core/ceiling_probe.h"

#include "engine/physics/physics_world.h"

namespace Vellotrix::Abilities {

bool CeilingProbe::Blocked(engine::Engine& engine, engine::Vector3 feet) const {
    // The first-hit form passes over what overlaps the start: the floor under the feet and the
    // character's own capsule.
    const auto hit = engine::PhysicsWorld::Of(engine).SphereCast(feet, radius, engine::Vector3::Up(), reach, obstacles,
                                                                 engine::QueryTriggerInteraction::Ignore);
    return hit.has_value() && hit->point.y - feet.y > clearance;
}

}  // namespace Vellotrix::Abilities
