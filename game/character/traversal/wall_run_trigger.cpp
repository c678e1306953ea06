/*
 * Lets a wall marker report where a runner touches the wall and which way the run goes.
 * SetWallRunPoints creates two child objects and stores their handles; the getters read those
 * handles back on demand and use the marker's own transform once a handle is empty.
 */
#include "game/character/traversal/wall_run_trigger.h"

#include "engine/kernel/engine.h"
#include "engine/math/quaternion.h"

namespace Vellotrix::Climbing {

const engine::Transform& WallRunTrigger::WallContact() const {
    const engine::GameObject* point = wallContact.get();
    return point != nullptr ? point->transform() : transform();
}

engine::Vector3 WallRunTrigger::WallMoveDirection() const {
    const engine::GameObject* point = wallMovementDirection.get();
    return point != nullptr ? point->transform().forward() : transform().forward();
}

// LookRotation aims the child's forward along the normalized vector, which is how
// WallMoveDirection gets runDirection back from forward().
void SetWallRunPoints(WallRunTrigger& wall, engine::Vector3 contact, engine::Vector3 outOfWall, engine::Vector3 runDirection) {
    engine::GameObject& point = wall.engine().CreateGameObject("Wall Contact", &wall.transform());
    point.transform().SetPositionAndRotation(contact, engine::Quaternion::LookRotation(outOfWall.Normalized()));
    wall.wallContact = point.handle();
    engine::GameObject& direction = wall.engine().CreateGameObject("Wall Movement Direction", &wall.transform());
    direction.transform().SetPositionAndRotation(contact, engine::Quaternion::LookRotation(runDirection.Normalized()));
    wall.wallMovementDirection = direction.handle();
}

}  // namespace Vellotrix::Climbing
