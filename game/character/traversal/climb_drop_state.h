#pragma once
// Dropping from a hang: braced against a wall with a climbable ledge in reach below, the
// character hops down onto it and keeps climbing; otherwise it lets go and falls.

#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"
#include "game/character/traversal/climb_state_context.h"

namespace Vellotrix::Climbing {

class ClimbDropState final : public ClimbStateBase {
public:
    static constexpr float kFade = 0.1f;
    // Above this "HangWeight" the feet are off the wall and there is nothing to hop down from.
    static constexpr float kHangingFreeWeight = 0.6f;
    // The let-go ends the climb at this normalised time of its animation.
    static constexpr float kLetGoEnd = 0.9f;
    // The hands go back onto the ledge at this fraction of the hop.
    static constexpr float kHandsBackAt = 0.6f;
    static constexpr float kTopRadius = 0.2f;
    // A wall whose reversed normal makes a lower dot product with forward does not face the
    // character enough to hop down onto.
    static constexpr float kFacing = 0.7f;

    void Idle(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext&) override { startTime_ = 0.0f; }

    // The search below the hands; fills the target on success.
    bool FoundLedgeToDrop(ClimbStateContext& context);

    std::string dropToFall = "Climb.Braced Drop";
    std::string dropHop = "Climb.Hop Drop";
    float dropDuration = 0.3f;
    float maxHeightBelow = 1.5f;
    float maxCastingDistance = 1.5f;
    float castRadius = 0.75f;

    engine::Vector3 targetPosition() const { return targetPosition_; }
    const engine::RaycastHit& targetVerticalHit() const { return targetVerticalHit_; }

private:
    engine::Vector3 targetPosition_{};
    engine::Quaternion targetRotation_{};
    float startTime_ = 0.0f;
    engine::RaycastHit targetHorizontalHit_;
    engine::RaycastHit targetVerticalHit_;
};

}  // namespace Vellotrix::Climbing
