#pragma once
// A ladder in the level: a marker on a collider of the ladder layer. Its three points are child
// objects: where the climber stands (forward pointing out of the ladder towards the climber), the
// highest the top of the climber's capsule may reach, and the lowest its feet may go. Where
// canClimbOnTop is set the climber may climb off over the top.

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"

namespace Vellotrix::Climbing {

class Ladder final : public engine::Component {
public:
    explicit Ladder(engine::GameObject& owner) : Component(owner) {}

    // The climbing point; the ladder itself when the point is gone.
    const engine::Transform& PositionAndDirection() const;
    float TopLimit() const;
    float BottomLimit() const;
    bool CanClimbTop() const { return canClimbOnTop; }

    engine::Handle<engine::GameObject> climbDirection;
    engine::Handle<engine::GameObject> topLimit;
    engine::Handle<engine::GameObject> bottomLimit;
    bool canClimbOnTop = false;
};

// Gives `ladder` its points: the climber stands at `standPoint` looking against `outward` (the
// direction from the ladder to the climber, made horizontal); the feet go no lower than `bottom`
// and the capsule top no higher than `top` (world heights).
void SetLadderPoints(Ladder& ladder, engine::Vector3 standPoint, engine::Vector3 outward, float bottom, float top);

}  // namespace Vellotrix::Climbing
