#pragma once
// Turning a hanging character around the corners of a ledge. The outer corner takes it round
// the end of a ledge onto the face that turns away; the inner corner moves it onto a wall that
// rises across its path. Each searches the new ledge with casts, tweens onto it with a corner
// animation, and hands back to the idle state once the turn has had its time.

#include <optional>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/kernel/handle.h"
#include "engine/physics/collider.h"
#include "game/character/traversal/climb_state_context.h"

namespace Vellotrix::Climbing {

class CornerOutState final : public ClimbStateBase {
public:
    static constexpr float kFade = 0.1f;
    // The search starts this far ahead of the hands, past the wall's face.
    static constexpr float kAhead = 1.0f;
    // A face whose reversed normal makes a higher dot product with forward still faces the
    // character: it is the same wall, not the one round the corner.
    static constexpr float kStillFacing = 0.5f;

    void Idle(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext&) override {}

    // The search round the corner on context.cornerSide; fills the target on success.
    bool CanCornerOut(ClimbStateContext& context);

    std::string rightCornerOut = "Climb.Right Corner Out";
    std::string leftCornerOut = "Climb.Left Corner Out";
    float cornerDuration = 0.3f;
    float castSideDistance = 1.2f;
    float castRadius = 0.2f;
    float castHeight = 0.5f;

    engine::Vector3 targetPosition() const { return targetPosition_; }
    engine::Quaternion targetRotation() const { return targetRotation_; }
    engine::Collider* targetCollider() const { return targetCollider_.get(); }

private:
    engine::Vector3 targetPosition_{};
    engine::Quaternion targetRotation_{};
    engine::Handle<engine::Collider> targetCollider_;
    float startTime_ = -1e9f;
};

class CornerInState final : public ClimbStateBase {
public:
    static constexpr float kFade = 0.1f;
    // Sideways input must be firmer than this.
    static constexpr float kInput = 0.5f;
    // A wall whose normal makes a lower dot product with forward faces the character head-on.
    static constexpr float kHeadOn = -0.7f;
    // A top whose normal has a lower y is too steep.
    static constexpr float kFlatTop = 0.4f;
    // The top search starts this far above the hands and goes this far down.
    static constexpr float kTopAbove = 1.0f;
    static constexpr float kTopLength = 1.5f;

    void Idle(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext&) override {}

    // The search beside the hands on the side of the stick; fills the target on success.
    bool FoundLedge(ClimbStateContext& context);

    std::string rightCornerIn = "Climb.Hop Right";
    std::string leftCornerIn = "Climb.Hop Left";
    float cornerDuration = 0.3f;
    float castSideDistance = 1.2f;
    float castRadius = 0.2f;
    float capsuleHeight = 0.2f;

    const std::optional<ClimbablePoint>& targetPoint() const { return targetPoint_; }

private:
    std::optional<ClimbablePoint> targetPoint_;
    float startTime_ = -1e9f;
};

}  // namespace Vellotrix::Climbing
