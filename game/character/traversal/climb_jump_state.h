#pragma once
// Jumping from a hang: a hop to another ledge in reach in the direction of the stick (left,
// right, up or down), a jump backwards off the wall to a ledge behind or into the air, or a hop
// sideways off a ledge marked as freely jumpable.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/character/traversal/climb_state_context.h"

namespace Vellotrix::Climbing {

class ClimbJumpState final : public ClimbStateBase {
public:
    static constexpr float kFade = 0.1f;
    static constexpr float kHangingFreeWeight = 0.6f;
    // A braced character pulling the stick back further than this jumps back off the wall.
    static constexpr float kJumpBackInput = -0.85f;
    // The state's own Jump slot waits this much longer than the jump before starting another.
    static constexpr float kJumpAgainGrace = 0.1f;
    // A hop off a freely jumpable ledge: the sideways input it needs, its speeds and its end.
    static constexpr float kHopSideInput = 0.4f;
    static constexpr float kHopSideSpeed = 6.0f;
    static constexpr float kHopSideLift = 4.0f;
    static constexpr float kHopSideEnd = 0.4f;
    static constexpr const char* kHopSideState = "Climb.Hop Side";
    // The jump back leaves the wall at this normalised time of its animation, flying to a ledge
    // or into the air.
    static constexpr float kJumpBackToLedgeAt = 0.62f;
    static constexpr float kJumpBackToAirAt = 0.6f;
    static constexpr float kJumpBackEnd = 0.9f;
    static constexpr float kJumpBackLift = 3.0f;
    // The duration the jump back's guards use until its flight is known.
    static constexpr float kJumpBackGuard = 10.0f;
    static constexpr float kAirFlightGuard = 2.0f;
    // The hands go back onto the ledge at this fraction of the jump.
    static constexpr float kHandsBackAt = 0.6f;
    // The shortest hop while braced.
    static constexpr float kShortestBracedHop = 0.2f;
    // A candidate whose direction follows the stick less than this is refused.
    static constexpr float kFollowsInput = 0.3f;
    static constexpr float kFlatTop = 0.4f;
    static constexpr float kSideways = 0.3f;
    static constexpr float kHorizontalInput = 0.1f;
    // A wall behind whose normal makes a lower dot product with forward faces the same way as
    // the one the character hangs on.
    static constexpr float kBackWallFacing = -0.1f;
    // The flight path test: a capsule of this radius from 0.2 m to 1.6 m above the feet.
    static constexpr float kPathRadius = 0.2f;
    static constexpr float kPathLow = 0.2f;
    static constexpr float kPathHigh = 1.6f;

    void Idle(ClimbStateContext& context) override;
    void ClimbUp(ClimbStateContext& context) override;
    void Jump(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext& context) override;

    // The searches: each adds what it finds to the candidates.
    void CastLedgesForward(ClimbStateContext& context);
    void CastLedgesHorizontal(ClimbStateContext& context);
    void CastLedgesBack(ClimbStateContext& context);
    void CastLedgesOnDirection(ClimbStateContext& context, engine::Vector3 centre, engine::Vector3 castDirection,
                               float length, engine::Vector3 inputDirection, float maxDistance);
    void CheckBackLedgesAvailable(ClimbStateContext& context);
    bool FoundBestLedge(ClimbStateContext& context);

    std::uint32_t jumpObstacleMask = 1;
    std::string hopRightState = "Climb.Hop Right";
    std::string hopLeftState = "Climb.Hop Left";
    std::string hopUpState = "Climb.Hop Up";
    std::string hopDropState = "Climb.Hop Drop";
    std::string jumpBackState = "Climb.Jump From Wall";
    float horizontalHopDuration = 0.5f;
    float HopUpDuration = 0.25f;
    float HopDropDuration = 0.25f;
    float jumpBackSpeed = 10.0f;
    engine::AnimationCurve moveCurve{-1, {{0.0f, 0.0f}, {1.0f, 1.0f}}};
    float maxForwardDistance = 1.0f;
    int iterations = 10;
    float capsuleCastRadius = 0.25f;
    float maxHeight = 1.0f;
    float minHeight = -1.0f;
    float minJumpDistance = 1.0f;
    float maxJumpDistance = 2.25f;
    float maxJumpBackDistance = 5.0f;
    float maxHangHeightJump = 0.5f;
    float handZOffset = 0.4f;
    engine::Color debugColor{0.0f, 1.0f, 1.0f, 1.0f};

    const std::vector<ClimbablePoint>& availablePoints() const { return availablePoints_; }
    bool hasJump() const { return hasJump_; }
    bool jumpBack() const { return jumpBack_; }
    float targetDuration() const { return targetDuration_; }
    engine::Vector3 targetPosition() const { return targetPos_; }

private:
    bool HangingFree(const ClimbStateContext& context) const;
    bool JumpUnderWay(const ClimbStateContext& context, float duration) const;
    void SetAnimation(ClimbStateContext& context);
    engine::Routine WaitJumpBackAnimation(ClimbStateContext& context, float targetNormalizedTime);

    engine::Vector3 targetPos_{};
    engine::Quaternion targetRot_{};
    bool hasJump_ = false;
    float startTime_ = 0.0f;
    float targetDuration_ = 0.0f;
    bool jumpBack_ = false;
    engine::Vector3 jumpBackDirection_{};
    std::vector<ClimbablePoint> availablePoints_;
};

}  // namespace Vellotrix::Climbing
