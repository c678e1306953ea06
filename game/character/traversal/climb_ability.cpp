/*
 * Finds a ledge that an airborne character can grab and gives the climb states the means to move
 * onto it, finish with an animation and let go. ReadyToRun calls HasLedge, which looks for walls
 * and their tops and stores the best pair as the current ledge. UpdateClimbHit turns that pair
 * into marker transforms parented to the ledge, so the hold follows a ledge that moves. DoTween
 * and FinishAfterAnimation only set work up; UpdateTween and WaitForAnimation carry it on with
 * each call. Requests such as Jump go to the current state in _context.
 */
#include "game/character/traversal/climb_ability.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "game/character/traversal/cast_debug.h"
#include "game/character/traversal/climb_ik.h"
#include "game/character/traversal/ledge.h"

namespace Vellotrix::Abilities {

namespace {

using engine::Quaternion;
using engine::RaycastHit;
using engine::Vector2;
using engine::Vector3;

// Ledge searches count trigger colliders as climbable; the test for free room ignores them, so a
// trigger volume does not block a climb.
constexpr auto kWithTriggers = engine::QueryTriggerInteraction::Collide;
constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;
// Compared with a squared length, so it stands for a distance of 0.00001 from the world origin.
constexpr float kOriginSquared = 1e-10f;

// A null collider matches nothing, not even a hit whose own handle is empty.
bool SameCollider(const RaycastHit& hit, const engine::Collider* collider) {
    return collider != nullptr && hit.collider.get() == collider;
}

// The blend of two rotations along the shorter way round.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    if (Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const Quaternion blend{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    // Blending component by component shortens the quaternion, so it is brought back to unit
    // length: halfway between no turn and a half turn the length is only about 0.71.
    return blend.Normalized();
}

}  // namespace

engine::AnimationCurve ClimbAbility::DefaultMatchingCurve() {
    engine::AnimationCurve curve;
    // Slow at both ends: the first quarter of the time covers a tenth of the way and the middle
    // half covers 0.8 of it.
    curve.keys = {{0.0f, 0.0f}, {0.25f, 0.1f}, {0.5f, 0.5f}, {0.75f, 0.9f}, {1.0f, 1.0f}};
    return curve;
}

void ClimbAbility::Awake() {
    body_.Bind(gameObject(), "ClimbAbility", true);
    if (auto* ik = gameObject().GetComponent<Climbing::ClimbIK>()) climbIK_ = engine::MakeHandle(*ik);
    if (auto* debug = gameObject().GetComponent<Climbing::CastDebug>()) debug_ = engine::MakeHandle(*debug);
    // A child already carrying the name is used where it stands; only a newly made one receives
    // grabReferenceLocal_ and the character's layer.
    if (engine::Transform* existing = transform().Find(kGrabReferenceName)) {
        grabReference_ = existing->gameObject().handle();
    } else {
        engine::GameObject& grab = engine().CreateGameObject(kGrabReferenceName, &transform());
        grab.transform().SetLocalPosition(grabReferenceLocal_);
        grab.SetLayer(gameObject().layer());
        grabReference_ = grab.handle();
    }
    CharTarget();
    TweenTarget();
    ClimbHit();
}

engine::Transform* ClimbAbility::grabReference() const {
    engine::GameObject* const grab = grabReference_.get();
    return grab != nullptr ? &grab->transform() : nullptr;
}

// The value is stored even while there is no child yet, and Awake applies it if it has to create
// one.
void ClimbAbility::SetGrabReference(Vector3 localPosition) {
    grabReferenceLocal_ = localPosition;
    if (engine::Transform* grab = grabReference()) grab->SetLocalPosition(localPosition);
}

Vector3 ClimbAbility::GrabPosition() const {
    const engine::Transform* const grab = grabReference();
    // With the child gone, the stored local offset still gives a grab point that moves and turns
    // with the character.
    return grab != nullptr ? grab->position() : transform().TransformPoint(grabReferenceLocal_);
}

engine::Transform& ClimbAbility::Marker(engine::Handle<engine::GameObject>& marker, const char* name) {
    // A marker parented to a ledge can be destroyed together with it. One that is only waiting for
    // destruction is replaced too, since it would vanish later while in use.
    if (engine::GameObject* existing = marker.get(); existing != nullptr && !existing->IsDestroyPending())
        return existing->transform();
    engine::GameObject& made = engine().CreateGameObject(name);
    marker = made.handle();
    return made.transform();
}

engine::PhysicsWorld& ClimbAbility::physics() const { return engine::PhysicsWorld::Of(engine()); }

// The block covers one collider at a time and runs out by itself after kBlockSeconds; an empty
// ledgeBlocked_ blocks nothing.
bool ClimbAbility::Blocked(const engine::Collider* collider) const {
    return collider != nullptr && ledgeBlocked_.get() == collider && gameTime() - timeBlockStarted_ < kBlockSeconds;
}

bool ClimbAbility::Ignored(const engine::Collider* collider) const {
    if (collider == nullptr) return false;
    const std::string& tag = collider->gameObject().tag();
    return std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end();
}

// ---------------------------------------------------------------- readiness and the search

bool ClimbAbility::ReadyToRun() {
    Components::IMover* const mover = body_.mover();
    // The cheap tests come first, because HasLedge makes many casts and, when it succeeds,
    // overwrites the current ledge.
    if (mover == nullptr || body_.capsule() == nullptr || mover->IsGrounded()) return false;
    return HasLedge();
}

// Moves both hits onto the ledge's closest grab point, whose forward stands in for the wall normal
// and so points away from the wall. Without a Ledge or a grab point the hits stay as they were.
void ClimbAbility::SnapToGrabPoint(RaycastHit& wall, RaycastHit& top) {
    engine::Collider* const collider = top.collider.get();
    if (collider == nullptr) return;
    const Climbing::Ledge* const ledge = collider->gameObject().GetComponent<Climbing::Ledge>();
    if (ledge == nullptr) return;
    if (const engine::Transform* grab = ledge->GetClosestPoint(top.point)) {
        top.point = grab->position();
        wall.normal = grab->forward();
    }
}

// Sweeps a capsule through the grab point in a ring of directions to find walls, looks down from
// above for the top of each, and keeps the pairs where the body fits. The wall facing the
// character most squarely wins. On failure the current ledge is left untouched.
bool ClimbAbility::HasLedge() {
    const Vector3 grab = GrabPosition();
    const Vector3 forward = transform().forward();
    engine::PhysicsWorld& world = physics();
    // One overlap test spares the whole ring of casts when nothing climbable is near.
    if (!world.CheckSphere(grab, globalRadiusDetection, climbMask, kWithTriggers)) return false;
    DrawSphere(grab, globalRadiusDetection);

    // Distance from the capsule's middle to each of its end sphere centres: a height of 2 and a
    // radius of 0.3 give 0.7.
    const float halfSpan = capsuleHeight / 2.0f - capsuleRadius;
    std::vector<Climbing::ClimbablePoint> candidates;
    for (int k = 0; k < capsuleCastIterations; ++k) {
        const float angle = static_cast<float>(k) * 2.0f * engine::math::kPi / static_cast<float>(capsuleCastIterations);
        const Vector3 direction{std::cos(angle), 0.0f, std::sin(angle)};
        // Each sweep starts this far behind the grab point and runs twice the distance, so it
        // passes through the point and ends equally far beyond. Directions follow the world axes:
        // four iterations give 0, 90, 180 and 270 degrees, whichever way the character faces.
        const Vector3 back = direction * capsuleCastDistance;
        const Vector3 low = grab + Vector3::Down() * halfSpan - back;
        const Vector3 high = grab + Vector3::Up() * halfSpan - back;
        for (RaycastHit wall : world.CapsuleCastAll(low, high, capsuleRadius, direction, 2.0f * capsuleCastDistance,
                                                    climbMask, kWithTriggers)) {
            engine::Collider* const collider = wall.collider.get();
            if (collider == nullptr || Blocked(collider)) continue;
            // Distance zero means the capsule already touched the collider at its start, so the
            // sweep met no surface on its way.
            if (Ignored(collider) || wall.distance == 0.0f) continue;
            if (Vector3::Dot(forward, -wall.normal) < kFacingAway) continue;

            // The search for the top starts straight above the wall contact, sphereCastMaxHeight
            // over the grab point.
            const Vector3 from{wall.point.x, grab.y + sphereCastMaxHeight, wall.point.z};
            const RaycastHit* top = nullptr;
            const std::vector<RaycastHit> tops =
                world.SphereCastAll(from, sphereCastRadius, Vector3::Down(), sphereCastDistance, climbMask, kWithTriggers);
            for (const RaycastHit& hit : tops) {
                // The top must belong to the same collider as the wall, or a neighbouring object
                // could lend its surface to this wall.
                if (hit.distance == 0.0f || !SameCollider(hit, collider)) continue;
                if (Vector3::Dot(hit.normal, Vector3::Up()) < kFlatTop) continue;
                // Of several flat tops the one nearest in height to the grab point is taken: with
                // the grab at 1.5, a top at 1.6 beats one at 1.2. The pointer refers into tops, so
                // the hit is copied before it is changed.
                if (top == nullptr || std::abs(hit.point.y - grab.y) < std::abs(top->point.y - grab.y)) top = &hit;
            }
            if (top == nullptr) continue;
            RaycastHit topHit = *top;
            if (const auto* ledge = collider->gameObject().GetComponent<Climbing::Ledge>()) {
                // A grab point replaces the raw hit only if it faces the character enough, that
                // is, if the dot product of the two forwards is below kGrabPointFacing. Otherwise
                // the surface that was hit is kept.
                if (const engine::Transform* point = ledge->GetClosestPoint(topHit.point);
                    point != nullptr && Vector3::Dot(point->forward(), forward) < kGrabPointFacing) {
                    wall.normal = point->forward();
                    topHit.point = point->position();
                }
            }
            if (PositionFreeToClimb(wall, topHit)) candidates.push_back({wall, topHit, 0.0f});
        }
    }
    if (candidates.empty()) return false;

    const Climbing::ClimbablePoint* chosen = &candidates.front();
    float best = -1.0f;
    for (const Climbing::ClimbablePoint& candidate : candidates) {
        const float facing = Vector3::Dot(forward, -candidate.horizontalHit.normal);
        // The strict comparison keeps the first candidate on a tie, and starting from the front
        // one means chosen is never null.
        if (facing > best) {
            best = facing;
            chosen = &candidate;
        }
    }
    currentCollider_ = chosen->verticalHit.collider;
    currentHorizontalHit_ = chosen->horizontalHit;
    currentTopHit_ = chosen->verticalHit;
    // The markers must be updated before CharTarget is read on the next line, or lastHitPoint_
    // would hold the place on the previous ledge.
    UpdateClimbHit();
    lastHitPoint_ = CharTarget().position();
    DrawSphere(currentTopHit_.point, sphereCastRadius, 0.5f);
    return true;
}

// Tests the body's real capsule at the place it would hang, not the search capsule. A height of
// 1.8 and a radius of 0.3 put the sphere centres 0.3 and 1.5 above the feet. Without a capsule no
// place counts as free, so HasLedge finds nothing.
bool ClimbAbility::PositionFreeToClimb(const RaycastHit& horizontalHit, const RaycastHit& topHit) {
    const Components::ICapsule* const capsule = body_.capsule();
    if (capsule == nullptr) return false;
    const Vector3 feet = GetCharacterPositionOnLedge(horizontalHit, topHit);
    const float radius = capsule->GetCapsuleRadius();
    const float height = capsule->GetCapsuleHeight();
    const Vector3 bottom = feet + Vector3::Up() * radius;
    const Vector3 top = feet + Vector3::Up() * (height - radius);
    DrawCapsule(bottom, top, radius);
    return !physics().CheckCapsule(bottom, top, radius, obstacleMask, kNoTriggers);
}

// offsetOnLedge.x pushes away from the wall and offsetOnLedge.y moves up or down. A top at (0, 2,
// 0), a normal of (0, 0, 1) and offsets of 0.4 and -1.5 give (0, 0.5, 0.4).
Vector3 ClimbAbility::GetCharacterPositionOnLedge(const RaycastHit& horizontalHit, const RaycastHit& topHit) const {
    const Vector3 out = engine::math::Flattened(horizontalHit.normal);
    return topHit.point + Vector3::Up() * offsetOnLedge.y + out * offsetOnLedge.x;
}

Quaternion ClimbAbility::GetCharacterRotationOnLedge(const RaycastHit& horizontalHit) const {
    const Vector3 out = engine::math::Flattened(horizontalHit.normal);
    // A normal with no horizontal part gives no direction to face, so the present rotation is
    // kept.
    return out == Vector3::Zero() ? transform().rotation() : Quaternion::LookRotation(-out);
}

// Works from the marker instead of the stored hit: the marker's forward holds the wall normal, and
// as a child of the ledge it has moved along with it.
Vector3 ClimbAbility::GetCharacterPositionOnLedge() {
    engine::Transform& hit = ClimbHit();
    RaycastHit wall;
    wall.normal = hit.forward();
    RaycastHit top;
    top.point = hit.position();
    return GetCharacterPositionOnLedge(wall, top);
}

Quaternion ClimbAbility::GetCharacterRotationOnLedge() {
    RaycastHit wall;
    wall.normal = ClimbHit().forward();
    return GetCharacterRotationOnLedge(wall);
}

void ClimbAbility::UpdateClimbHit() {
    engine::Transform& hit = ClimbHit();
    engine::Transform& charTarget = CharTarget();
    engine::Collider* const collider = currentCollider_.get();
    engine::Transform* const ledge = collider != nullptr ? &collider->transform() : nullptr;
    // Without sideways input, once the ability has run for kMarkerSettleSeconds, the marker stays
    // where it sits on its ledge and is carried by it. Fresh hits would otherwise keep shifting
    // the hold. A change of ledge re-anchors it in any case.
    const bool holdingStill = std::abs(localCoordMove_.x) <= kHoldStillInput && ledge != nullptr &&
                              hit.parent() == ledge && IsAbilityRunning() &&
                              gameTime() - StartTime() >= kMarkerSettleSeconds;
    if (!holdingStill) {
        hit.SetParent(ledge);
        hit.SetPosition(currentTopHit_.point);
        if (const Vector3 out = engine::math::Flattened(currentHorizontalHit_.normal); out != Vector3::Zero())
            hit.SetRotation(Quaternion::LookRotation(currentHorizontalHit_.normal));
    }
    charTarget.SetParent(ledge);
    // Computed from the hit marker, so it has to follow the marker's update; it is redone even
    // when holding still.
    charTarget.SetPosition(GetCharacterPositionOnLedge());
}

// ---------------------------------------------------------------- tween, wait, hand-offs

void ClimbAbility::DoTween(Vector3 position, Quaternion rotation, float duration, const engine::AnimationCurve& curve,
                           engine::Collider* targetLedge) {
    engine::Transform& target = TweenTarget();
    // As a child of the ledge the target moves with it during the tween; with no ledge it stays
    // fixed in the world.
    target.SetParent(targetLedge != nullptr ? &targetLedge->transform() : nullptr);
    target.SetPositionAndRotation(position, rotation);
    currentTweenWeight_ = 0.0f;
    isDoingTween_ = true;
    tweenDuration_ = duration;
    // Weight gained per second: 0.5 seconds give 2, so a frame of 0.02 adds 0.04 and 25 frames
    // fill it. A duration of zero gives infinity, which fills the weight in one update.
    tweenStep_ = duration > 0.0f ? 1.0f / duration : engine::math::kInfinity;
    tweenStartTime_ = gameTime();
    targetCurve_ = curve;
    tweenStartPosition_ = transform().position();
    tweenStartRotation_ = transform().rotation();
    const Quaternion halfway = Quaternion::Slerp(tweenStartRotation_, rotation, 0.5f);
    // Control point of the curved path: the midpoint, pulled back one unit against the facing
    // halfway through the turn, so a large turn swings out behind the character.
    tweenBezierPoint_ = (tweenStartPosition_ + position) * 0.5f - halfway * Vector3::Forward();
    if (Components::IMover* mover = body_.mover()) mover->StopRootMotion();
}

void ClimbAbility::UpdateTween() {
    if (!isDoingTween_) return;
    Components::IMover* const mover = body_.mover();
    engine::Transform& target = TweenTarget();
    const Vector3 targetPosition = target.position();
    const Quaternion targetRotation = target.rotation();
    // A target at the world origin counts as no position: the body only turns and is not moved.
    const bool atOrigin = targetPosition.SqrMagnitude() < kOriginSquared;

    // Ends at full weight, or when the time plus kTweenGrace has passed even if the weight fell
    // short. Both ways snap to the exact target, so no rounding remains, and CharTarget takes over
    // its parent and pose.
    if (gameTime() - tweenStartTime_ > tweenDuration_ + kTweenGrace || engine::math::Approximately(currentTweenWeight_, 1.0f)) {
        if (!atOrigin && mover != nullptr) mover->SetPosition(targetPosition);
        transform().SetRotation(targetRotation);
        engine::Transform& charTarget = CharTarget();
        charTarget.SetParent(target.parent());
        charTarget.SetPositionAndRotation(targetPosition, targetRotation);
        lastHitPoint_ = targetPosition;
        isDoingTween_ = false;
        return;
    }
    currentTweenWeight_ = std::min(1.0f, currentTweenWeight_ + tweenStep_ * deltaTime());
    const float eased = targetCurve_.Evaluate(currentTweenWeight_);
    const float e = engine::math::Clamp01(eased);
    if (!atOrigin && mover != nullptr) {
        // Either sign of a quaternion is the same turn: compare their magnitude.
        if (std::abs(Quaternion::Dot(tweenStartRotation_, targetRotation)) > kStraightTweenDot) {
            // For a small turn a straight line is enough, and the clamped value keeps it between
            // start and target.
            mover->SetPosition(Vector3::Lerp(tweenStartPosition_, targetPosition, e));
        } else {
            // Quadratic curve through the control point: at an eased value of 0.5 it weighs start,
            // control and target by 0.25, 0.5 and 0.25. The unclamped value lets an overshooting
            // curve carry past the target.
            const float u = 1.0f - eased;
            mover->SetPosition(tweenStartPosition_ * (u * u) + tweenBezierPoint_ * (2.0f * u * eased) +
                               targetPosition * (eased * eased));
        }
    }
    transform().SetRotation(Nlerp(tweenStartRotation_, targetRotation, e));
}

// Only notes what to wait for and turns collision off; WaitForAnimation later requests the match
// and stops the ability.
void ClimbAbility::FinishAfterAnimation(std::string_view stateName, Vector3 matchPosition, Quaternion matchRotation,
                                        float normalizedTime) {
    animationStateToWait_ = std::string(stateName);
    waitingAnimation_ = true;
    finishReason_ = "climbed";
    if (Components::ICapsule* capsule = body_.capsule()) capsule->DisableCollision();
    matchTarget_ = true;
    matchTargetPosition_ = matchPosition;
    matchTargetRotation_ = matchRotation;
    targetNormalizedTime_ = normalizedTime;
}

void ClimbAbility::FinishAfterAnimation(std::string_view stateName, float normalizedTime) {
    FinishAfterAnimation(stateName, Vector3::Zero(), Quaternion::Identity(), normalizedTime);
    // Must come after the call above, which switches matching on; otherwise the foot would be
    // pulled to the zero position passed there.
    matchTarget_ = false;
}

void ClimbAbility::WaitForAnimation() {
    engine::Animator* const anim = animator();
    // During a transition the state read could still be the one being left, so nothing is judged
    // until it is over.
    if (anim == nullptr || anim->IsInTransition(0)) return;
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    if (!state.IsName(animationStateToWait_)) return;
    // Only the fraction within the current loop counts: 1.3 becomes 0.3. It stays below 1, so the
    // time waited for must be below 1 to be reached.
    const float t = engine::math::Clamp01(state.normalizedTime - std::floor(state.normalizedTime));
    if (matchTarget_ && !anim->isMatchingTarget()) {
        if (Components::ICapsule* capsule = body_.capsule()) capsule->DisableCollision();
        // Matches the right foot's position fully and leaves its rotation free, within the given
        // part of the animation. Clearing matchTarget_ afterwards makes this one request per wait.
        anim->MatchTarget(matchTargetPosition_, matchTargetRotation_, engine::AvatarTarget::RightFoot,
                          {Vector3::One(), 0.0f}, matchTargetStart, matchTargetEnd);
        matchTarget_ = false;
    }
    if (t >= targetNormalizedTime_) {
        stopReason_ = finishReason_;
        StopAbility();
    }
}

// Collision returns even when there is no mover. Passing false for useGravity leaves gravity as it
// is; it does not switch it off.
void ClimbAbility::SetVelocity(Vector3 velocity, bool useGravity) {
    if (Components::ICapsule* capsule = body_.capsule()) capsule->EnableCollision();
    Components::IMover* const mover = body_.mover();
    if (mover == nullptr) return;
    mover->StopRootMotion();
    mover->SetVelocity(velocity);
    if (useGravity) mover->EnableGravity();
}

// Has to run before ResetClimbVars, which empties currentCollider_; afterwards there would be
// nothing left to block.
void ClimbAbility::BlockCurrentLedge() {
    ledgeBlocked_ = currentCollider_;
    timeBlockStarted_ = gameTime();
}

// Clears the stored hits only; the markers and lastHitPoint_ keep their last values.
void ClimbAbility::ResetClimbVars() {
    currentCollider_ = nullptr;
    currentHorizontalHit_ = {};
    currentTopHit_ = {};
}

void ClimbAbility::SetCurrentLedge(const RaycastHit& horizontalHit, const RaycastHit& topHit) {
    // The ledge is identified by the top hit, as in HasLedge, and all three fields are set before
    // UpdateClimbHit reads them.
    currentCollider_ = topHit.collider;
    currentHorizontalHit_ = horizontalHit;
    currentTopHit_ = topHit;
    UpdateClimbHit();
}

void ClimbAbility::EnableTransformUpdate() {
    hangWeight_ = 0.0f;
    // The animator's parameter is reset together with hangWeight_, so the two agree when transform
    // updates resume.
    if (engine::Animator* anim = animator()) anim->SetFloat("HangWeight", 0.0f);
    updateTransform_ = true;
}

void ClimbAbility::Idle() {
    // Like the requests below, this does nothing while no climb state is set.
    if (Climbing::ClimbStateBase* state = _context.CurrentClimbState) state->Idle(_context);
}
void ClimbAbility::ClimbUp() {
    if (Climbing::ClimbStateBase* state = _context.CurrentClimbState) state->ClimbUp(_context);
}
void ClimbAbility::Jump() {
    if (Climbing::ClimbStateBase* state = _context.CurrentClimbState) state->Jump(_context);
}
void ClimbAbility::Drop() {
    if (Climbing::ClimbStateBase* state = _context.CurrentClimbState) state->Drop(_context);
}
void ClimbAbility::CornerOut(Climbing::CornerSide side) {
    // The side is stored before the call, so the state can read it from the context.
    _context.cornerSide = side;
    if (Climbing::ClimbStateBase* state = _context.CurrentClimbState) state->CornerOut(_context);
}

void ClimbAbility::CheckLedgeSide() {
    // The sign tells CastShimmy which side to probe, and each side has its own distance.
    CastShimmy(leftDistanceToShimmy_, -1);
    CastShimmy(rightDistanceToShimmy_, +1);
}

// ---------------------------------------------------------------- debug drawing

void ClimbAbility::DrawSphere(Vector3 center, float radius, float duration) {
    // Drawing is optional: without a CastDebug on the character this and the two methods below do
    // nothing, and the search runs the same.
    if (Climbing::CastDebug* debug = debug_.get()) debug->DrawSphere(center, radius, debugColor, duration);
}
void ClimbAbility::DrawCapsule(Vector3 bottom, Vector3 top, float radius, float duration) {
    if (Climbing::CastDebug* debug = debug_.get()) debug->DrawCapsule(bottom, top, radius, debugColor, duration);
}
void ClimbAbility::DrawLabel(std::string text, Vector3 position, float duration) {
    if (Climbing::CastDebug* debug = debug_.get()) debug->DrawLabel(std::move(text), position, debugColor, duration);
}

}  // namespace Vellotrix::Abilities
