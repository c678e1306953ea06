/*
 * Lets a character take hold of a block's handle and drive the block with the stick. Trigger
 * events fill a list of handles, ReadyToRun picks one through IsDraggable, and OnStartAbility
 * begins an approach that UpdateTransform carries out over several frames. Once isMatchingTarget_
 * clears, UpdateAbility keeps the character at the handle and feeds the block a velocity. The
 * chosen handle is held twice, as an interface pointer for calls and as an engine handle that
 * tells whether the pointer may still be used.
 */
#include "game/character/traversal/push_ability.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_filter.h"
#include "game/character/traversal/ik_scheduler.h"
#include "game/character/traversal/traversal_probes.h"
#include "game/character/traversal/traversal_timeline.h"

namespace Vellotrix::Abilities {

using engine::Quaternion;
using engine::Vector3;

void PushAbility::Awake() {
    body_.Bind(gameObject(), "PushAbility", true);
    if (auto* scheduler = gameObject().GetComponent<Climbing::IKScheduler>()) ikScheduler_ = engine::MakeHandle(*scheduler);
}

bool PushAbility::Quiet() const {
    return IsAbilityRunning() || (everStopped_ && gameTime() - StopTime() < kRestartSeconds);
}

void PushAbility::OnTriggerEnter(engine::Collider& other) {
    if (Quiet()) return;
    triggeredObjs_.push_back(engine::MakeHandle(other));
}

void PushAbility::OnTriggerExit(engine::Collider& other) {
    if (Quiet()) return;
    // Removes one entry per exit, matching the one entry that each enter adds. An exit whose enter
    // was ignored finds nothing and changes nothing.
    const auto found = std::find_if(triggeredObjs_.begin(), triggeredObjs_.end(),
                                    [&other](const engine::Handle<engine::Collider>& h) { return h.get() == &other; });
    if (found != triggeredObjs_.end()) triggeredObjs_.erase(found);
}

bool PushAbility::ReadyToRun() {
    if (!body_.grounded()) return false;
    if (everStopped_ && gameTime() - StopTime() < kRestartSeconds) return false;
    if (!actions().interact) return false;
    // Asked last because it runs physics queries and overwrites the chosen handle, which should
    // happen only when the other conditions hold.
    return IsDraggable();
}

// Repeats the overlap test with the character's present capsule instead of relying on the tracked
// events. For radius 0.3 and height 1.8 the end centres lie 0.3 and 1.5 above the feet. Other
// colliders on the same layer may overlap too, hence the comparison by address.
bool PushAbility::Inside(const engine::Collider& trigger) const {
    const Components::ICapsule* capsule = body_.capsule();
    if (capsule == nullptr || !trigger.enabled()) return false;
    const float r = capsule->GetCapsuleRadius();
    const Vector3 feet = transform().position();
    const std::uint32_t mask = engine::LayerBit(trigger.gameObject().layer());
    for (const engine::Collider* hit : engine::PhysicsWorld::Of(engine()).OverlapCapsule(
             feet + Vector3::Up() * r, feet + Vector3::Up() * (capsule->GetCapsuleHeight() - r), r, mask,
             engine::QueryTriggerInteraction::Collide))
        if (hit == &trigger) return true;
    return false;
}

bool PushAbility::IsDraggable() {
    for (const engine::Handle<engine::Collider>& handle : triggeredObjs_) {
        engine::Collider* collider = handle.get();
        if (collider == nullptr) continue;
        auto* grab = collider->gameObject().GetComponent<Climbing::GrabTrigger>();
        if (grab == nullptr || !Inside(*collider)) continue;
        // Both members must be set together: the raw pointer does not notice when its component is
        // destroyed, the handle does.
        draggable_ = grab;
        draggableOwner_ = engine::MakeHandle<engine::Component>(*grab);
        return true;
    }
    return false;
}

// The handle stores a plain Component, so the cast recovers the grab trigger. A destroyed handle
// or a missing block gives an empty name.
std::string PushAbility::BlockName() const {
    const auto* grab = dynamic_cast<const Climbing::GrabTrigger*>(draggableOwner_.get());
    const Climbing::DraggableObject* block = grab != nullptr ? grab->block() : nullptr;
    return block != nullptr ? block->gameObject().name() : std::string();
}

// Takes the target's x and z but the character's own height, so holding on never lifts or lowers
// the character.
Vector3 PushAbility::HandlePlace() const {
    const Vector3 target = draggable_->GetTarget().position();
    return {target.x, transform().position().y, target.z};
}

void PushAbility::OnStartAbility() {
    if (draggableOwner_.get() == nullptr) draggable_ = nullptr;
    if (draggable_ != nullptr) draggable_->StartDrag();
    if (Components::IMover* mover = body_.mover()) mover->StopMovement();
    SetAnimationState(pushAnimationBlendState, kFade);
    isMatchingTarget_ = true;
    Climbing::RecordTraversal(*this, "push", "start", BlockName());
    // An approach speed that covers the starting distance in positionSmoothnessTime, whatever that
    // distance is: 0.6 m over 0.12 s gives 5 m/s. Zero without a handle.
    step_ = draggable_ != nullptr ? Vector3::Distance(transform().position(), HandlePlace()) / positionSmoothnessTime : 0.0f;
}

// Tests only the raw pointer, so the caller must first have checked that its owner is alive, as
// UpdateAbility does. A handle may offer one hand target, both or neither.
void PushAbility::HandleIK() {
    Climbing::IKScheduler* scheduler = ikScheduler_.get();
    if (draggable_ == nullptr || scheduler == nullptr) return;
    if (const engine::Transform* left = draggable_->GetLeftHandTarget())
        scheduler->ApplyIK(Climbing::IKPass(engine::AvatarIKGoal::LeftHand, left->position(), left->rotation(), 1.0f, 1.0f));
    if (const engine::Transform* right = draggable_->GetRightHandTarget())
        scheduler->ApplyIK(Climbing::IKPass(engine::AvatarIKGoal::RightHand, right->position(), right->rotation(), 1.0f, 1.0f));
}

void PushAbility::UpdateTransform() {
    Components::IMover* const mover = body_.mover();
    if (mover == nullptr || draggable_ == nullptr) return;
    const Vector3 place = HandlePlace();
    const Quaternion facing = draggable_->GetTarget().rotation();
    const Vector3 next = Vector3::MoveTowards(transform().position(), place, step_ * deltaTime());
    // Within 5 cm the character is put exactly on the place and given the exact facing, then the
    // flag hands the next update over to pushing.
    if (Vector3::Distance(next, place) < kArrivedDistance) {
        mover->SetPosition(place);
        transform().SetRotation(facing);
        isMatchingTarget_ = false;
        // The first push step measures from where the approach ended.
        lastPosition_ = place;
        return;
    }
    mover->SetPosition(next);
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), facing, positionSmoothnessTime));
}

void PushAbility::UpdateAbility() {
    // Has to come first: everything below calls through draggable_. Clearing it before StopAbility
    // also keeps OnStopAbility from calling StopDrag on a destroyed component.
    if (draggableOwner_.get() == nullptr) {
        draggable_ = nullptr;
        StopAbility();
        return;
    }
    HandleIK();
    if (isMatchingTarget_) {
        UpdateTransform();
        return;
    }
    if (actions().interact) StopAbility();

    Components::IMover* const mover = body_.mover();
    if (mover != nullptr) mover->SetPosition(HandlePlace());
    transform().SetRotation(draggable_->GetTarget().rotation());

    const engine::Vector2 stick = actions().move;
    const Vector3 flatForward = Climbing::Flattened(camera_.FlatForward(engine()));
    Vector3 dir = camera_.Right(engine()) * stick.x + flatForward * stick.y;
    // Normalizing makes the block's speed independent of how far the stick is pushed: (1, 1) has
    // length 1.41 and is cut to 1. A nearly zero direction becomes exactly zero instead of being
    // divided by its tiny length.
    dir = dir.Magnitude() > Climbing::kFlattenEpsilon ? dir.Normalized() : Vector3::Zero();
    draggable_->Move(dir * speed);

    const float dt = deltaTime();
    const Vector3 position = transform().position();
    // A frame with no elapsed time is skipped, since the measured speed divides by dt.
    if (engine::Animator* anim = animator(); anim != nullptr && dt > 0.0f) {
        const float moved = Vector3::Distance(position, lastPosition_) / dt;
        // Playback follows the distance really covered, so a block that is held back slows the
        // clip: 1 m/s at a speed of 2 gives 0.5. At or below kMovingSpeed the rate is 1, so the
        // clip does not freeze when standing.
        anim->SetFloat(kMotionSpeedParam, moved > kMovingSpeed ? moved / speed : 1.0f, kDampTime, dt);
        anim->SetFloat(horizontalFloatParam, Vector3::Dot(dir, transform().right()), kDampTime, dt);
        anim->SetFloat(verticalFloatParam, Vector3::Dot(dir, transform().forward()), kDampTime, dt);
    }
    lastPosition_ = position;
}

void PushAbility::OnStopAbility() {
    everStopped_ = true;
    Climbing::RecordTraversal(*this, "push", "stop", BlockName());
    if (draggable_ != nullptr && draggableOwner_.get() != nullptr) draggable_->StopDrag();
    isMatchingTarget_ = false;
    if (Climbing::IKScheduler* scheduler = ikScheduler_.get()) {
        scheduler->StopIK(engine::AvatarIKGoal::LeftHand);
        scheduler->StopIK(engine::AvatarIKGoal::RightHand);
    }
}

}  // namespace Vellotrix::Abilities
