#pragma once
// A piece of climbable level geometry that says more than its collider: hand-placed grab points
// that the ledge searches snap to (each on the ledge top, its forward pointing out of the wall
// towards a hanging character; those tagged "LedgeLimit" mark the ends), whether a character may
// hop sideways off it into the air, whether its meshes are hidden, and whether it keeps its
// world rotation while its parent swings.

#include <string_view>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Vellotrix::Climbing {

class Ledge final : public engine::Component {
public:
    static constexpr std::string_view kLimitTag = "LedgeLimit";
    // A grab point this near is taken whatever way it faces.
    static constexpr float kAlwaysNearDistance = 0.25f;
    // A farther one that faces like the given normal by more than this is refused.
    static constexpr float kFacingRefusal = 0.7f;

    explicit Ledge(engine::GameObject& owner) : Component(owner) {}

    void Awake() override;
    void Update() override;

    bool CanFreelyJump() const { return canFreelyJump; }

    // The nearest grab point to `point` (the earliest on a tie); none when there are none. With
    // a non-zero `normal`, a point farther than kAlwaysNearDistance that faces like it, and is
    // not a limit, is refused.
    engine::Transform* GetClosestPoint(engine::Vector3 point) const { return GetClosestPoint(point, engine::Vector3::Zero()); }
    engine::Transform* GetClosestPoint(engine::Vector3 point, engine::Vector3 normal) const;

    // Grab points are held by handle: one destroyed is passed over.
    std::vector<engine::Handle<engine::GameObject>> grabPoints;
    bool canFreelyJump = false;
    bool invisible = false;
    bool alwaysKeepRotation = false;
    engine::Color grabPointColor{1, 0, 1, 1};
    engine::Color arrowColor{1, 0, 1, 1};
    float grabPointRadius = 0.1f;
    float arrowSize = 0.1f;

private:
    engine::Quaternion startRotation_;
};

// A grab point child of `ledge` at `position` facing `outOfWall` (world values); tagged
// "LedgeLimit" when `limit`.
engine::GameObject& AddGrabPoint(Ledge& ledge, engine::Vector3 position, engine::Vector3 outOfWall, bool limit = false);

}  // namespace Vellotrix::Climbing
