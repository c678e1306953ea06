/*
 * Answers where a climber stands and how far up and down it may go, reading three child points
 * afresh on each call, so a moved point counts at once. A point that is gone is replaced by the
 * ladder's own transform; with both limits gone, top and bottom are the same height and leave no
 * range to climb.
 */
#include "game/character/traversal/ladder.h"

#include "engine/kernel/engine.h"
#include "engine/math/quaternion.h"

namespace Vellotrix::Climbing {
namespace {

engine::Handle<engine::GameObject> Point(Ladder& ladder, const char* name, engine::Vector3 position,
                                         engine::Quaternion rotation) {
    engine::GameObject& point = ladder.engine().CreateGameObject(name, &ladder.transform());
    // Set after parenting and in world space, so the ladder's own placement does not shift the
    // point.
    point.transform().SetPositionAndRotation(position, rotation);
    return point.handle();
}

}  // namespace

const engine::Transform& Ladder::PositionAndDirection() const {
    const engine::GameObject* point = climbDirection.get();
    return point != nullptr ? point->transform() : transform();
}

float Ladder::TopLimit() const {
    const engine::GameObject* point = topLimit.get();
    return point != nullptr ? point->transform().position().y : transform().position().y;
}

float Ladder::BottomLimit() const {
    const engine::GameObject* point = bottomLimit.get();
    return point != nullptr ? point->transform().position().y : transform().position().y;
}

void SetLadderPoints(Ladder& ladder, engine::Vector3 standPoint, engine::Vector3 outward, float bottom, float top) {
    engine::Vector3 flat{outward.x, 0.0f, outward.z};
    // An outward of (3, 5, 4) becomes (0.6, 0, 0.8). A nearly vertical one has no horizontal
    // direction to normalise, so world forward is used.
    flat = flat.Magnitude() > 1e-5f ? flat.Normalized() : engine::Vector3::Forward();
    const engine::Quaternion facing = engine::Quaternion::LookRotation(flat);
    ladder.climbDirection = Point(ladder, "Climb Direction", standPoint, facing);
    ladder.topLimit = Point(ladder, "Top Limit", {standPoint.x, top, standPoint.z}, facing);
    ladder.bottomLimit = Point(ladder, "Bottom Limit", {standPoint.x, bottom, standPoint.z}, facing);
}

}  // namespace Vellotrix::Climbing
