#pragma once
// The climb state machine of one ClimbAbility. While the character hangs, the ability turns input
// and sensing into requests (Idle every frame, ClimbUp, Drop, Jump, CornerOut, CornerIn) and hands
// each to the current state, which decides what it means: the idle state starts the matching move,
// a move in progress ignores what it does not want and returns to idle when it is done.
//
// The states of the other moves (the jump, the drop and the corners) live in their slots below;
// a request for a move whose slot is empty is dropped, as any request the current state does not
// answer is.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

namespace Vellotrix::Abilities {
class ClimbAbility;
}

namespace Vellotrix::Climbing {

class ClimbIK;
class ClimbStateContext;

enum class CornerSide { Left, Right };

// A candidate ledge of a search: the wall hit, the top hit, and a score whose meaning each search
// defines.
struct ClimbablePoint {
    engine::RaycastHit horizontalHit;
    engine::RaycastHit verticalHit;
    float factor = 0.0f;
};

class ClimbStateBase {
public:
    virtual ~ClimbStateBase() = default;

    // The requests; a state answers one by overriding it.
    virtual void Idle(ClimbStateContext&) {}
    virtual void ClimbUp(ClimbStateContext&) {}
    virtual void Drop(ClimbStateContext&) {}
    virtual void Jump(ClimbStateContext&) {}
    virtual void CornerOut(ClimbStateContext&) {}
    virtual void CornerIn(ClimbStateContext&) {}

    virtual void EnterState(ClimbStateContext& context) = 0;
    virtual void ExitState(ClimbStateContext& context) = 0;
};

// Hanging still; every request starts its move.
class ClimbIdleState final : public ClimbStateBase {
public:
    // Entering again this soon after leaving does not restart the idle animation: the ability
    // leaves and re-enters idle within one frame all the time.
    static constexpr float kRestartGuard = 0.1f;
    static constexpr float kFade = 0.15f;

    void ClimbUp(ClimbStateContext& context) override;
    void Drop(ClimbStateContext& context) override;
    void Jump(ClimbStateContext& context) override;
    void CornerOut(ClimbStateContext& context) override;
    void CornerIn(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext& context) override;

    std::string climbIdleState = "Climb.Brace Idle";
    float exitTime() const { return exitTime_; }

private:
    float exitTime_ = 0.0f;
};

// Climbing over the ledge onto its top, when there is room to stand there.
class ClimbUpState final : public ClimbStateBase {
public:
    // Above this "HangWeight" the character hangs free and pulls itself up by the arms.
    static constexpr float kHangingFreeWeight = 0.6f;
    static constexpr float kFade = 0.1f;
    // The free-hang climb ends in this state, which its first part leads into.
    static constexpr const char* kHangClimbEndState = "Hang Climb Up - End";

    void Idle(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext& context) override;

    // Room to stand past the edge: something to land on within the downward sweep, no ceiling
    // within minHeight above it and nothing in the space of the body there. Sets the landing point.
    bool FreeToClimb(ClimbStateContext& context);

    std::string braceClimbUpState = "Climb.Climb up";
    std::string hangClimbUpState = "Climb.Hang Climb up";
    std::uint32_t GroundLayers = 1;
    float sphereRadius = 0.3f;
    float horizontalOffset = 0.75f;
    float minHeight = 0.75f;
    // The climb ends at this normalised time of the awaited state, the character standing on the
    // landing point.
    float endTime = 0.9f;

    engine::Vector3 targetPos() const { return targetPos_; }
    bool hasClimb() const { return hasClimb_; }

private:
    engine::Vector3 targetPos_{};
    bool hasClimb_ = false;
};

class ClimbStateContext {
public:
    ClimbStateContext();

    // Leaves the current state (when there is one) and enters `newState`, even when it is the
    // current one. A state may set another from its EnterState: the last one entered is current.
    void SetState(ClimbStateBase& newState);
    void SetState(ClimbStateBase* newState) {
        if (newState != nullptr) SetState(*newState);
    }

    // None until the ability first starts.
    ClimbStateBase* CurrentClimbState = nullptr;

    ClimbIdleState Idle;
    ClimbUpState ClimbUp;
    std::unique_ptr<ClimbStateBase> ClimbJump;
    std::unique_ptr<ClimbStateBase> ClimbDrop;
    std::unique_ptr<ClimbStateBase> CornerOut;
    std::unique_ptr<ClimbStateBase> CornerIn;
    // The side of the outer corner last asked for.
    CornerSide cornerSide = CornerSide::Right;

    // Copied in by the ability when it starts and at the end of every hanging frame; the states
    // read them and never write them.
    engine::Animator* animator = nullptr;
    engine::Transform* transform = nullptr;
    engine::Transform* grabReference = nullptr;
    engine::Handle<engine::Collider> currentCollider;
    engine::RaycastHit horizontalHit;
    engine::RaycastHit topHit;
    engine::Vector2 input{};
    Abilities::ClimbAbility* climb = nullptr;
    ClimbIK* ik = nullptr;

    // Game time now, for the states' timers; 0 before the ability first refreshes the context.
    float Now() const;
};

}  // namespace Vellotrix::Climbing
