/*
 * Blends IK goals towards requested targets by keeping one lasting entry for each goal. ApplyIK
 * and StopIK only set what an entry should fade towards, Update moves the weights, and
 * OnAnimatorIK passes the results to the animator. Entries are never removed, so a stopped goal
 * can fade out and later fade in again from its present weight.
 */
#include "game/character/traversal/ik_scheduler.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/mathf.h"

namespace Vellotrix::Climbing {

IKPass::IKPass(engine::AvatarIKGoal goal, engine::Vector3 goalPosition, engine::Quaternion goalRotation,
               float goalPositionWeight, float goalRotationWeight)
    : position(goalPosition),
      rotation(goalRotation),
      ikGoal(goal),
      positionWeight(goalPositionWeight),
      rotationWeight(goalRotationWeight) {}

IKPass IKPass::CopyOf(const IKPass& other) {
    return IKPass(other.ikGoal, other.position, other.rotation, other.positionWeight, other.rotationWeight);
}

// The goal is not copied, since ApplyIK has already matched it. Leaving weight and _vel alone lets
// a target that moves each frame keep its fade going instead of restarting it.
void IKPass::CopyParameters(const IKPass& other) {
    position = other.position;
    rotation = other.rotation;
    positionWeight = other.positionWeight;
    rotationWeight = other.rotationWeight;
}

void IKPass::UpdateWeight(float smoothTime, float deltaTime) {
    // _vel carries the smoothing speed from one frame to the next and must not be reset between
    // calls.
    weight = engine::math::SmoothDamp(weight, targetWeight, _vel, smoothTime, deltaTime);
}

void IKScheduler::Awake() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) _animator = engine::MakeHandle(*animator);
}

// The pointer leads into the vector, so it holds only until the next push_back.
IKPass* IKScheduler::Find(engine::AvatarIKGoal goal) {
    for (IKPass& pass : _ikPassList)
        if (pass.ikGoal == goal) return &pass;
    return nullptr;
}

void IKScheduler::ApplyIK(const IKPass& pass) {
    IKPass* listed = Find(pass.ikGoal);
    if (listed != nullptr) {
        listed->CopyParameters(pass);
    } else {
        _ikPassList.push_back(IKPass::CopyOf(pass));
        listed = &_ikPassList.back();
    }
    listed->targetWeight = 1.0f;
}

void IKScheduler::StopIK(engine::AvatarIKGoal goal) {
    if (IKPass* listed = Find(goal)) listed->targetWeight = 0.0f;
}

void IKScheduler::Update() {
    const float dt = engine().time().deltaTime();
    for (IKPass& pass : _ikPassList) pass.UpdateWeight(IKSmoothTime, dt);
}

void IKScheduler::OnAnimatorIK(int layerIndex) {
    engine::Animator* const animator = _animator.get();
    if (layerIndex != 0 || !_applyIK || _ikPassList.empty() || animator == nullptr) return;
    for (const IKPass& pass : _ikPassList) {
        // Skipped goals get no weight written at all, not a zero.
        if (pass.weight < kMinWeight) continue;
        // The fade scales the request's own weight: halfway through, a positionWeight of 0.8 gives
        // 0.4.
        animator->SetIKPositionWeight(pass.ikGoal, pass.weight * pass.positionWeight);
        animator->SetIKRotationWeight(pass.ikGoal, pass.weight * pass.rotationWeight);
        animator->SetIKPosition(pass.ikGoal, pass.position);
        animator->SetIKRotation(pass.ikGoal, pass.rotation);
    }
}

}  // namespace Vellotrix::Climbing
