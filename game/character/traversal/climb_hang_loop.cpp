// What ClimbAbility does while it runs: attaching to the ledge the search found, tracking it
// every frame, following it when it moves, turning the stick into requests and sideways
// movement, measuring the room to each side, telling a braced hang from a free one, and letting
// go when the ledge is lost.

#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "game/character/traversal/climb_ability.h"
#include "game/character/traversal/climb_ik.h"
#include "game/character/traversal/ledge.h"

namespace Vellotrix::Abilities {

namespace {

using engine::RaycastHit;
using engine::Vector2;
using engine::Vector3;

constexpr auto kWithTriggers = engine::QueryTriggerInteraction::Collide;

}  // namespace

// The states work from this snapshot rather than from the ability. UpdateAbility takes it last, so
// a request made early in a frame is judged by the stick and hits of the previous snapshot.
void ClimbAbility::UpdateContextVars() {
    _context.climb = this;
    _context.ik = climbIK_.get();
    _context.animator = animator();
    _context.grabReference = grabReference();
    _context.transform = &transform();
    _context.currentCollider = currentCollider_;
    _context.horizontalHit = currentHorizontalHit_;
    _context.topHit = currentTopHit_;
    _context.input = localCoordMove_;
}

void ClimbAbility::OnStartAbility() {
    // The first hanging frame's requests read the stick as it is now, not as an earlier hang left it.
    ProccesMovement();
    UpdateContextVars();
    Components::IMover* const mover = body_.mover();
    mover->StopMovement();
    mover->DisableGravity();
    if (Climbing::ClimbIK* ik = climbIK_.get()) {
        ik->RunIK();
        ik->UpdateIKReferences(climbMask, footMask, currentHorizontalHit_);
    }
    // Set outright here, while UpdateFootWall damps it, so that a new hang does not blend in from
    // the weight of an earlier one.
    hangWeight_ = HasWall() ? 0.0f : 1.0f;
    if (engine::Animator* anim = animator()) anim->SetFloat("HangWeight", hangWeight_);
    matchTarget_ = false;
    updateTransform_ = true;
    waitingAnimation_ = false;
    _context.SetState(_context.Idle);
    DoTween(GetCharacterPositionOnLedge(), GetCharacterRotationOnLedge(), startClimbMatchTime, defaultMatchingCurve,
            currentCollider_.get());
    SetAnimationState(kStartClimbState, kStartFade);
    timeWithoutLedge_ = 0.0f;
    stopReason_ = "interrupted";
    Record("catch");
}

void ClimbAbility::Record(const char* event) const {
    const Vector3 at = transform().position();
    const engine::Collider* const ledge = currentCollider_.get();
    const auto rounded = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    engine().timeline().Record("climb", {{"event", event},
                                         {"ledge", ledge != nullptr ? ledge->gameObject().name() : std::string()},
                                         {"position", {rounded(at.x), rounded(at.y), rounded(at.z)}}});
}

// Hands, feet and a running tween advance first; an awaited animation or an unfinished tween then
// ends the frame. The ledge is looked for only past that point, so a body in flight between two
// ledges is not taken for one that has lost its hold.
void ClimbAbility::UpdateAbility() {
    Components::IMover* const mover = body_.mover();
    if (mover == nullptr) return;
    if (Climbing::ClimbIK* ik = climbIK_.get()) ik->UpdateIKReferences(climbMask, footMask, currentHorizontalHit_);
    UpdateFootWall();
    UpdateTween();
    if (waitingAnimation_) {
        WaitForAnimation();
        return;
    }
    if (isDoingTween_) return;

    // lastHitPoint_ is where the marker stood at the end of the last frame with a ledge, so the
    // difference is how far it has moved since. Within kFollowLimit, a marker gone from x 2.0 to
    // 2.1 carries the character 0.1 along before the ledge is cast for; a larger leap is not
    // followed.
    const Vector3 marker = CharTarget().position();
    if (Vector3::Distance(marker, lastHitPoint_) < kFollowLimit && updateTransform_)
        mover->SetPosition(transform().position() + (marker - lastHitPoint_));

    ProccessInput();

    // Remembered now because a failed HasCurrentLedge resets the climb variables, and the branch
    // for a lost ledge still has to name it.
    engine::Collider* const tracked = currentCollider_.get();
    if (HasCurrentLedge()) {
        SetCharacterPosition();
        CastShimmy(leftDistanceToShimmy_, -1);
        CastShimmy(rightDistanceToShimmy_, +1);
        ProccesMovement();
        mover->ApplyRootMotion(Vector3::One(), false);
        Idle();
        engine::Animator* const anim = animator();
        if (_context.CurrentClimbState == &_context.Idle) {
            HoldRule();
        } else if (anim != nullptr) {
            anim->SetFloat("Horizontal", 0.0f);
        }
        if (anim != nullptr) anim->SetFloat("Vertical", localCoordMove_.y, kDampTime, deltaTime());
        if (Climbing::ClimbStateBase* state = _context.CurrentClimbState) state->CornerIn(_context);
        lastHitPoint_ = CharTarget().position();
        timeWithoutLedge_ = 0.0f;
    } else {
        // The first frame without the ledge names the one to refuse if it stays lost.
        if (tracked != nullptr) lostLedge_ = engine::MakeHandle(*tracked);
        // Time counts only while updateTransform_ is on, so a jump that has switched it off is not
        // cut short as a lost ledge. One frame with the ledge sets the timer back to 0, so the
        // loss has to last without a break.
        if (updateTransform_) timeWithoutLedge_ += deltaTime();
        ClimbHit().SetParent(nullptr);
        if (timeWithoutLedge_ > kLoseLedgeAfter) {
            ledgeBlocked_ = lostLedge_;
            timeBlockStarted_ = gameTime();
            stopReason_ = "let_go";
            StopAbility();
        }
    }
    UpdateContextVars();
}

// The handle is kept so that OnStopAbility can end a routine still waiting; an empty handle is not
// stored.
void ClimbAbility::StartClimbRoutine(engine::Routine routine) {
    if (const engine::RoutineHandle handle = StartRoutine(std::move(routine))) routines_.push_back(handle);
}

// Routines end before the mover gets its gravity back, so a pending jump-back cannot push or turn
// the body after the climb is over.
void ClimbAbility::OnStopAbility() {
    Record(stopReason_);
    for (const engine::RoutineHandle handle : routines_) StopRoutine(handle);
    routines_.clear();
    if (Climbing::ClimbIK* ik = climbIK_.get()) ik->StopIK();
    if (Components::IMover* mover = body_.mover()) {
        mover->StopRootMotion();
        mover->EnableGravity();
        // The state's name decides: "Climb.Braced Drop" contains "Drop" and starts the fall at
        // kDropSpeed, so renaming that state without the word loses the push.
        if (!animationStateToWait_.empty() && animationStateToWait_.find("Drop") != std::string::npos)
            mover->SetVelocity({0.0f, -kDropSpeed, 0.0f});
    }
    if (Components::ICapsule* capsule = body_.capsule()) capsule->EnableCollision();
    AbstractAbility::OnStopAbility();
}

// The tests are independent, so one frame can make several requests, in this order. The first also
// passes when the stick is at rest, because x is then 0.
void ClimbAbility::ProccessInput() {
    if (engine::math::Approximately(localCoordMove_.x, 0.0f) || localCoordMove_.y > kClimbUpInput) ClimbUp();
    if (actions().drop) Drop();
    if (actions().jump) Jump();
}

// Turns the stick into a world direction by the camera, then measures it along the character's own
// axes. Its length is dropped: with the camera looking the way the character faces, a stick of
// (0.3, 0) gives (1, 0). Input too small to normalise becomes zero.
void ClimbAbility::ProccesMovement() {
    const Vector2 move = actions().move;
    Vector3 direction = camera_.Right(engine()) * move.x + camera_.FlatForward(engine()) * move.y;
    direction = direction.Magnitude() > 1e-5f ? direction.Normalized() : Vector3::Zero();
    localCoordMove_ = {Vector3::Dot(direction, transform().right()), Vector3::Dot(direction, transform().forward())};
}

void ClimbAbility::SetCharacterPosition() {
    if (isDoingTween_ || !updateTransform_) return;
    if (Components::IMover* mover = body_.mover()) mover->SetPosition(GetCharacterPositionOnLedge());
    transform().SetRotation(GetCharacterRotationOnLedge());
}

// Sweeps a capsule forward from the hands and, on the tracked collider, drops rays one step deeper
// at a time until one meets a flat top that is free to climb. Success refreshes the collider, both
// hits and the marker; a full miss resets the climb variables.
bool ClimbAbility::HasCurrentLedge() {
    const Vector3 grab = GrabPosition();
    const Vector3 forward = transform().forward();
    const Vector3 span = Vector3::Up() * (sideCastHeight / 2.0f - sideCastRadius);
    engine::PhysicsWorld& world = physics();
    DrawCapsule(grab - span, grab + span, capsuleRadius);
    for (const RaycastHit& wall :
         world.CapsuleCastAll(grab + span, grab - span, capsuleRadius, forward, capsuleCastDistance, climbMask, kWithTriggers)) {
        engine::Collider* const collider = wall.collider.get();
        if (wall.distance == 0.0f || collider == nullptr) continue;
        if (collider == currentCollider_.get()) {
            for (int i = 0; i < kTrackRays; ++i) {
                const Vector3 from = grab + Vector3::Up() * kTrackRayHeight + forward * (kTrackRayStep * static_cast<float>(i));
                for (const RaycastHit& ray : world.RaycastAll(from, Vector3::Down(), kTrackRayLength, climbMask, kWithTriggers)) {
                    if (ray.distance == 0.0f || ray.collider.get() != collider) continue;
                    if (Vector3::Dot(ray.normal, Vector3::Up()) < kFlatTop || !PositionFreeToClimb(wall, ray)) continue;
                    currentCollider_ = ray.collider;
                    currentTopHit_ = ray;
                    currentHorizontalHit_ = wall;
                    if (Ignored(collider)) return false;
                    // Height comes from the ray, x and z from the wall, which puts the point on
                    // the front edge: wall (2.0, 1.4, 5.0) and ray (2.0, 1.6, 5.1) give (2.0, 1.6,
                    // 5.0).
                    currentTopHit_.point = {wall.point.x, ray.point.y, wall.point.z};
                    UpdateClimbHit();
                    return true;
                }
            }
        }
        // Another ledge is taken up only when none is tracked, so a held one is not swapped for
        // its neighbour in passing.
        if (currentCollider_.get() == nullptr && ReacquireLedge(wall)) return true;
    }
    ResetClimbVars();
    return false;
}

bool ClimbAbility::ReacquireLedge(const RaycastHit& wall) {
    engine::Collider* const collider = wall.collider.get();
    const Vector3 grab = GrabPosition();
    const Vector3 from{wall.point.x, grab.y + sphereCastMaxHeight, wall.point.z};
    // Every candidate of one wall hit scores the same, so the first one found is taken.
    for (const RaycastHit& top :
         physics().SphereCastAll(from, sphereCastRadius, Vector3::Down(), kTrackRayLength, climbMask, kWithTriggers)) {
        if (top.distance == 0.0f || top.collider.get() != collider) continue;
        if (!PositionFreeToClimb(wall, top) || Vector3::Dot(top.normal, Vector3::Up()) < kFlatTop) continue;
        Climbing::ClimbablePoint point{wall, top, 0.0f};
        point.verticalHit.point = {wall.point.x, top.point.y, wall.point.z};
        SnapToGrabPoint(point.horizontalHit, point.verticalHit);
        currentCollider_ = point.verticalHit.collider;
        currentHorizontalHit_ = point.horizontalHit;
        currentTopHit_ = point.verticalHit;
        UpdateClimbHit();
        return true;
    }
    return false;
}

// Probes from the far end inwards, so the nearest gap is written last. With a range of 1 and 4
// iterations the offsets are 1, 0.75, 0.5 and 0.25; gaps at 1 and 0.75 leave 0.75. No gap, or one
// only at the far end, gives the whole range.
void ClimbAbility::CastShimmy(float& distance, int direction) {
    const Vector3 grab = GrabPosition();
    const Vector3 forward = transform().forward();
    const Vector3 side = transform().right() * static_cast<float>(direction);
    const Vector3 span = Vector3::Up() * (sideCastHeight / 2.0f - sideCastRadius);
    engine::Collider* const ledge = currentCollider_.get();
    engine::PhysicsWorld& world = physics();
    distance = sideCastRange;
    for (int i = 0; i < sideCastIterations; ++i) {
        const float offset = sideCastRange - static_cast<float>(i) * sideCastRange / static_cast<float>(sideCastIterations);
        const Vector3 centre = grab + side * offset;
        bool ledgeThere = false;
        for (const RaycastHit& hit :
             world.CapsuleCastAll(centre + span, centre - span, sideCastRadius, forward, capsuleCastDistance, climbMask, kWithTriggers)) {
            // The face must also point the way the held wall does, so the same collider continuing
            // round a corner counts as a gap.
            if (hit.distance != 0.0f && ledge != nullptr && hit.collider.get() == ledge &&
                Vector3::Dot(hit.normal, currentHorizontalHit_.normal) >= kShimmyWallFacing) {
                ledgeThere = true;
                break;
            }
        }
        if (!ledgeThere) distance = offset;
    }
    const float x = localCoordMove_.x;
    const bool towards = direction > 0 ? x > 0.0f : x < 0.0f;
    if (distance <= sideCastRange * shimmyMinRatio_ && std::abs(x) >= kShimmyInput && towards)
        CornerOut(direction > 0 ? Climbing::CornerSide::Right : Climbing::CornerSide::Left);
}

// Two thresholds keep the stop from flickering at the edge. If they came to 0.4 and 0.6, room of
// 0.35 would stop the shimmy, 0.5 would keep it stopped and 0.6 would free it.
void ClimbAbility::HoldRule() {
    const float edge = sideCastRange * shimmyMinRatio_;
    const float resume = kShimmyResume * sideCastRange;
    if (rightDistanceToShimmy_ < edge) stopRightShimmy_ = true;
    else if (rightDistanceToShimmy_ >= resume) stopRightShimmy_ = false;
    if (leftDistanceToShimmy_ < edge) stopLeftShimmy_ = true;
    else if (leftDistanceToShimmy_ >= resume) stopLeftShimmy_ = false;
    engine::Animator* const anim = animator();
    if (anim == nullptr) return;
    const float x = localCoordMove_.x;
    if ((x > 0.0f && stopRightShimmy_) || (x < 0.0f && stopLeftShimmy_)) anim->SetFloat("Horizontal", 0.0f);
    else anim->SetFloat("Horizontal", x, kDampTime, deltaTime());
}

// During a tween the body is not yet at the pose the stored hit implies, so the cast leaves from
// the body itself. Otherwise it leaves from the computed hang position, straight against the
// wall's normal. wallHit_ is emptied on a miss.
bool ClimbAbility::HasWall() {
    const bool onLedge = currentHorizontalHit_.collider.get() != nullptr && !isDoingTween_;
    const Vector3 from = onLedge ? GetCharacterPositionOnLedge() : transform().position();
    const Vector3 direction = onLedge ? -currentHorizontalHit_.normal : transform().forward();
    const Vector3 low = from + Vector3::Up() * footCastRadius;
    const Vector3 high = from + Vector3::Up() * (footCapsuleHeight - footCastRadius);
    DrawCapsule(low, high, footCastRadius);
    const auto hit = physics().CapsuleCast(low, high, footCastRadius, direction, footCastDistance, footMask, kWithTriggers);
    wallHit_ = hit ? *hit : RaycastHit{};
    return hit.has_value();
}

// hangvel_ carries the damping speed from one call to the next. ClimbIK reads the weight back to
// release the feet, and the jump state to tell a free hang.
void ClimbAbility::UpdateFootWall() {
    const float target = HasWall() ? 0.0f : 1.0f;
    hangWeight_ = engine::math::SmoothDamp(hangWeight_, target, hangvel_, kHangSmoothTime, deltaTime());
    if (engine::Animator* anim = animator()) anim->SetFloat("HangWeight", hangWeight_);
}

}  // namespace Vellotrix::Abilities
