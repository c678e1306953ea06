#pragma once
// Ledge climbing: in the air the character looks for a ledge in reach of its hands, catches it,
// hangs from it, follows and shimmies along it, climbs over it, and lets go when it is lost.
//
// Readiness is the ledge search, run every airborne frame: one overlap at the grab reference
// gates it; then wall sweeps in capsuleCastIterations directions, a downward sweep onto each
// wall's top, grab points of a Ledge, and a body-room test at the hang position. The candidate
// whose wall faces the character most directly is caught.
//
// While it runs (the hang loop) the ability tweens onto the hang pose, tracks the ledge in front
// of the hands every frame, pins the character to it and follows it when it moves, measures the
// room to each side, tells a braced hang (feet on a wall) from a free one ("HangWeight"), turns
// the stick into requests for the climb state machine, and lets go when the ledge has been lost
// for more than kLoseLedgeAfter (that ledge is then refused for kBlockSeconds). The animation's
// own motion moves the character along the ledge.
//
// Three marker objects at the scene root pin the hang to the ledge: "Climb Char Target" (the
// character's hang position), "Climb Hit" (the grab point) and "Climb Tween Target" (a tween's end
// pose). They are parented to the ledge's collider so that they move with it; they are held by
// handle and made again when they are gone (a ledge destroyed takes its children with it).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/math/color.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/routine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/core/character_body.h"
#include "game/character/core/main_camera.h"
#include "game/character/traversal/climb_state_context.h"

namespace engine {
class PhysicsWorld;
}

namespace Vellotrix::Climbing {
class CastDebug;
class ClimbIK;
}  // namespace Vellotrix::Climbing

namespace Vellotrix::Abilities {

class ClimbAbility final : public AbstractAbility {
public:
    static engine::AnimationCurve DefaultMatchingCurve();

    static constexpr float kBlockSeconds = 1.0f;
    static constexpr float kLoseLedgeAfter = 0.1f;
    // A wall whose reversed normal makes a lower dot product with the character's forward faces away.
    static constexpr float kFacingAway = -0.1f;
    // A top whose normal makes a lower dot product with up is too steep to hang from.
    static constexpr float kFlatTop = 0.5f;
    // A grab point facing the character less than this replaces the raw hits.
    static constexpr float kGrabPointFacing = 0.2f;
    // Sideways input up to this keeps the grab point fixed on the ledge.
    static constexpr float kHoldStillInput = 0.4f;
    static constexpr float kMarkerSettleSeconds = 0.1f;
    // The moving-ledge follow takes marker jumps shorter than this.
    static constexpr float kFollowLimit = 0.25f;
    // Ledge tracking: rays down from 1 m above the hands, 20 steps of 5 cm forward, 3 m long.
    static constexpr int kTrackRays = 20;
    static constexpr float kTrackRayStep = 0.05f;
    static constexpr float kTrackRayHeight = 1.0f;
    static constexpr float kTrackRayLength = 3.0f;
    // Sideways room: a hit of the current ledge faces within this of its wall.
    static constexpr float kShimmyWallFacing = 0.7f;
    static constexpr float kShimmyInput = 0.2f;
    static constexpr float kShimmyResume = 0.95f;
    static constexpr float kClimbUpInput = 0.5f;
    static constexpr float kDampTime = 0.1f;
    static constexpr float kHangSmoothTime = 0.12f;
    static constexpr float kStartFade = 0.1f;
    static constexpr float kTweenGrace = 0.1f;
    static constexpr float kStraightTweenDot = 0.85f;
    static constexpr float kDropSpeed = 3.0f;
    static constexpr const char* kStartClimbState = "Climb.Start Climb";
    static constexpr const char* kCharTargetName = "Climb Char Target";
    static constexpr const char* kTweenTargetName = "Climb Tween Target";
    static constexpr const char* kClimbHitName = "Climb Hit";
    static constexpr const char* kGrabReferenceName = "Grab Reference";
    static constexpr engine::Vector3 kDefaultGrabReference{0.0f, 1.9f, 0.1f};

    explicit ClimbAbility(engine::GameObject& owner) : AbstractAbility(owner) {}

    void Awake() override;
    bool ReadyToRun() override;
    void OnStartAbility() override;
    void UpdateAbility() override;
    void OnStopAbility() override;

    // --- ledge geometry ---
    // The ledge search; on success the current ledge and its hits are set.
    bool HasLedge();
    // The character's body fits at the hang position of that ledge.
    bool PositionFreeToClimb(const engine::RaycastHit& horizontalHit, const engine::RaycastHit& topHit);
    engine::Vector3 GetCharacterPositionOnLedge(const engine::RaycastHit& horizontalHit,
                                                const engine::RaycastHit& topHit) const;
    engine::Quaternion GetCharacterRotationOnLedge(const engine::RaycastHit& horizontalHit) const;
    // The same from the "Climb Hit" marker.
    engine::Vector3 GetCharacterPositionOnLedge();
    engine::Quaternion GetCharacterRotationOnLedge();
    void UpdateClimbHit();
    // When the top's collider has a Ledge with a grab point near the top, the top moves onto that
    // point and the wall's normal becomes its forward direction.
    static void SnapToGrabPoint(engine::RaycastHit& wall, engine::RaycastHit& top);
    // The per-frame tracking of the current ledge.
    bool HasCurrentLedge();

    // --- for the climb states ---
    void DoTween(engine::Vector3 position, engine::Quaternion rotation, float duration, const engine::AnimationCurve& curve,
                 engine::Collider* targetLedge);
    void DoTween(engine::Vector3 position, engine::Quaternion rotation, float duration, engine::Collider* targetLedge) {
        DoTween(position, rotation, duration, defaultMatchingCurve, targetLedge);
    }
    void UpdateTween();
    // Waits for an animator state, matches the right foot to the target between 0.4 and 0.9 of
    // it, and stops the ability at `normalizedTime` of it.
    void FinishAfterAnimation(std::string_view stateName, engine::Vector3 matchPosition,
                              engine::Quaternion matchRotation, float normalizedTime);
    void FinishAfterAnimation(std::string_view stateName, float normalizedTime);
    void SetVelocity(engine::Vector3 velocity, bool useGravity);
    void BlockCurrentLedge();
    void ResetClimbVars();
    // Makes this the ledge in hand, so that the tracking follows it rather than the one left.
    void SetCurrentLedge(const engine::RaycastHit& horizontalHit, const engine::RaycastHit& topHit);
    void DisableTransformUpdate() { updateTransform_ = false; }
    // A timed routine of a climb state, hosted here. It ends when the ability stops, so that a late
    // one never acts on a character that has left the climb.
    void StartClimbRoutine(engine::Routine routine);
    std::size_t climbRoutines() const { return routines_.size(); }
    void EnableTransformUpdate();

    // Requests passed to the current state.
    void Idle();
    void ClimbUp();
    void Jump();
    void Drop();
    void CornerOut(Climbing::CornerSide side);
    void CheckLedgeSide();

    // --- the hang loop's parts ---
    void CastShimmy(float& distance, int direction);
    bool HasWall();
    void UpdateFootWall();
    void ProccessInput();
    void ProccesMovement();
    void SetCharacterPosition();
    void UpdateContextVars();
    // While idle: sideways movement towards a side halts when the ledge ends within a quarter of
    // sideCastRange there, and resumes only once nearly the whole range is ledge again.
    void HoldRule();

    // --- debug drawing, when the character has a CastDebug ---
    void DrawSphere(engine::Vector3 center, float radius, float duration = 0.0f);
    void DrawCapsule(engine::Vector3 bottom, engine::Vector3 top, float radius, float duration = 0.0f);
    void DrawLabel(std::string text, engine::Vector3 position, float duration = 0.0f);
    // Timeline line of a climb up that has started (the climb-up state calls it).
    void RecordClimbUp() const { Record("climb_up"); }
    // Timeline line of another move of the climb states: "corner_out", "hop", ...
    void RecordMove(const char* event) const { Record(event); }
    // What the timeline calls the stop at the end of the animation awaited now ("climbed" unless
    // a state says otherwise after FinishAfterAnimation).
    void SetFinishReason(const char* reason) { finishReason_ = reason; }

    // --- read-only views ---
    float CapsuleCastHeight() const { return capsuleHeight; }
    float CapsuleCastRadius() const { return capsuleRadius; }
    float SphereCastHeight() const { return sphereCastMaxHeight; }
    float SphereCastRadius() const { return sphereCastRadius; }
    std::uint32_t ClimbMask() const { return climbMask; }
    engine::Collider* CurrentCollider() const { return currentCollider_.get(); }
    const std::vector<std::string>& IgnoreTags() const { return ignoreTags; }
    Climbing::ClimbStateContext& context() { return _context; }
    const engine::RaycastHit& currentHorizontalHit() const { return currentHorizontalHit_; }
    const engine::RaycastHit& currentTopHit() const { return currentTopHit_; }
    float hangWeight() const { return hangWeight_; }
    float timeWithoutLedge() const { return timeWithoutLedge_; }
    engine::Vector2 localCoordMove() const { return localCoordMove_; }
    bool waitingAnimation() const { return waitingAnimation_; }
    const std::string& animationStateToWait() const { return animationStateToWait_; }
    bool isDoingTween() const { return isDoingTween_; }
    float leftDistanceToShimmy() const { return leftDistanceToShimmy_; }
    float rightDistanceToShimmy() const { return rightDistanceToShimmy_; }
    bool stopRightShimmy() const { return stopRightShimmy_; }
    bool stopLeftShimmy() const { return stopLeftShimmy_; }
    engine::Collider* ledgeBlocked() const { return ledgeBlocked_.get(); }
    // The point at the height of the hands that every ledge cast starts from: a child of the
    // character, made in Awake (at kDefaultGrabReference unless SetGrabReference said otherwise).
    engine::Transform* grabReference() const;
    void SetGrabReference(engine::Vector3 localPosition);
    // The marker objects, made again when they are gone.
    engine::Transform& CharTarget() { return Marker(targetClimbCharPos_, kCharTargetName); }
    engine::Transform& ClimbHit() { return Marker(climbTargetHit_, kClimbHitName); }
    engine::Transform& TweenTarget() { return Marker(tweenTarget_, kTweenTargetName); }

    // --- tuning (template data) ---
    std::uint32_t climbMask = 0;
    std::uint32_t obstacleMask = 0;
    std::vector<std::string> ignoreTags;
    float globalRadiusDetection = 0.5f;
    // Hang position from the ledge top: x away from the wall, y along up.
    engine::Vector2 offsetOnLedge{0.35f, -1.9f};
    float capsuleCastDistance = 0.75f;
    float capsuleHeight = 1.0f;
    float capsuleRadius = 0.15f;
    int capsuleCastIterations = 10;
    float sphereCastMaxHeight = 1.0f;
    float sphereCastDistance = 2.0f;
    float sphereCastRadius = 0.1f;
    int sideCastIterations = 10;
    float sideCastRange = 0.5f;
    float sideCastRadius = 0.1f;
    float sideCastHeight = 0.5f;
    std::uint32_t footMask = 0;
    float footCastRadius = 0.3f;
    float footCapsuleHeight = 1.0f;
    float footCastDistance = 1.0f;
    float startClimbMatchTime = 0.15f;
    // The window of an awaited state (normalised time) in which the right foot is brought onto
    // the landing point; the climb-up clips are made for it (assets/character/player_animator.json).
    float matchTargetStart = 0.4f;
    float matchTargetEnd = 0.9f;
    // A curve from 0 to 1 over 0..1: an ease in and out.
    engine::AnimationCurve defaultMatchingCurve = DefaultMatchingCurve();
    engine::Color debugColor{0.2f, 0.9f, 1.0f, 1.0f};

    Climbing::ClimbStateContext _context;

private:
    engine::Transform& Marker(engine::Handle<engine::GameObject>& marker, const char* name);
    engine::PhysicsWorld& physics() const;
    engine::Vector3 GrabPosition() const;
    bool Blocked(const engine::Collider* collider) const;
    bool Ignored(const engine::Collider* collider) const;
    void WaitForAnimation();
    bool ReacquireLedge(const engine::RaycastHit& wall);

    // A line on the run's timeline: kind "climb", this event, the ledge and where the character is.
    void Record(const char* event) const;

    CharacterBody body_;
    Components::MainCamera camera_;
    // Why the ability stops, for its timeline line: "climbed", "let_go" or "interrupted".
    const char* stopReason_ = "interrupted";
    const char* finishReason_ = "climbed";
    engine::Handle<Climbing::ClimbIK> climbIK_;
    engine::Handle<Climbing::CastDebug> debug_;
    engine::Handle<engine::GameObject> grabReference_;
    engine::Vector3 grabReferenceLocal_ = kDefaultGrabReference;

    engine::Handle<engine::Collider> currentCollider_;
    engine::RaycastHit currentHorizontalHit_;
    engine::RaycastHit currentTopHit_;
    engine::RaycastHit wallHit_;
    float hangWeight_ = 0.0f;
    float hangvel_ = 0.0f;
    engine::Handle<engine::GameObject> targetClimbCharPos_;
    engine::Handle<engine::GameObject> climbTargetHit_;
    engine::Handle<engine::GameObject> tweenTarget_;
    engine::Vector3 lastHitPoint_{};
    float timeWithoutLedge_ = 0.0f;
    engine::Vector2 localCoordMove_{};
    bool updateTransform_ = true;

    bool waitingAnimation_ = false;
    std::string animationStateToWait_;
    bool matchTarget_ = false;
    engine::Vector3 matchTargetPosition_{};
    engine::Quaternion matchTargetRotation_{};
    float targetNormalizedTime_ = 0.0f;

    bool isDoingTween_ = false;
    float currentTweenWeight_ = 0.0f;
    float tweenStep_ = 0.0f;
    float tweenDuration_ = 0.0f;
    float tweenStartTime_ = 0.0f;
    engine::Vector3 tweenStartPosition_{};
    engine::Quaternion tweenStartRotation_{};
    engine::Vector3 tweenBezierPoint_{};
    engine::AnimationCurve targetCurve_;

    float leftDistanceToShimmy_ = 0.0f;
    float rightDistanceToShimmy_ = 0.0f;
    float shimmyMinRatio_ = 0.5f;
    bool stopRightShimmy_ = false;
    bool stopLeftShimmy_ = false;
    // The ledge that was current when tracking first failed: the one to refuse if it stays lost.
    engine::Handle<engine::Collider> lostLedge_;
    engine::Handle<engine::Collider> ledgeBlocked_;
    float timeBlockStarted_ = 0.0f;
    std::vector<engine::RoutineHandle> routines_;
};

}  // namespace Vellotrix::Abilities
