#pragma once
// A wall that can be run along: a marker on a collider of the traversal layer (a trigger volume
// beside the wall). Its points are child objects: the contact point on the wall, whose forward
// points out of the wall towards the runner, and the run direction. isRightMove says the wall is
// on the runner's right, for the mirrored clip.

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"

namespace Vellotrix::Climbing {

class WallRunTrigger final : public engine::Component {
public:
    explicit WallRunTrigger(engine::GameObject& owner) : Component(owner) {}

    // The contact point; the marker itself when the point is gone.
    const engine::Transform& WallContact() const;
    engine::Vector3 WallMoveDirection() const;
    bool IsRightMove() const { return isRightMove; }

    engine::Handle<engine::GameObject> wallContact;
    engine::Handle<engine::GameObject> wallMovementDirection;
    bool isRightMove = false;
};

// Gives `wall` its points: the contact at `contact` facing `outOfWall`, and the run direction.
void SetWallRunPoints(WallRunTrigger& wall, engine::Vector3 contact, engine::Vector3 outOfWall, engine::Vector3 runDirection);

}  // namespace Vellotrix::Climbing
