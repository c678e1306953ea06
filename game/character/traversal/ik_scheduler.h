#pragma once
// Smoothed inverse-kinematics requests of a character, one per goal (hands and feet). An ability
// asks for a goal with ApplyIK every frame it needs it and lets it go with StopIK; each goal's
// weight fades in and out over IKSmoothTime, and in the animator's IK pass of layer 0 every goal
// that weighs at least kMinWeight is handed to the animator.
//
//   scheduler.ApplyIK(IKPass(engine::AvatarIKGoal::LeftHand, handle, grip, 1.0f, 0.0f));
//   ...
//   scheduler.StopIK(engine::AvatarIKGoal::LeftHand);

#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_ik.h"
#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Vellotrix::Climbing {

struct IKPass {
    IKPass(engine::AvatarIKGoal goal, engine::Vector3 goalPosition, engine::Quaternion goalRotation,
           float goalPositionWeight, float goalRotationWeight);
    // A new request like `other`: its goal, target and weight scales, with a weight of 0.
    static IKPass CopyOf(const IKPass& other);

    // Takes the target and weight scales of `other`; the weight goes on from where it is.
    void CopyParameters(const IKPass& other);
    // Critically damped towards targetWeight over `smoothTime`.
    void UpdateWeight(float smoothTime, float deltaTime);

    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::AvatarIKGoal ikGoal;
    float weight = 0.0f;
    float positionWeight = 1.0f;
    float rotationWeight = 1.0f;
    float _vel = 0.0f;
    float targetWeight = 0.0f;
};

class IKScheduler final : public engine::Component {
public:
    // Below this weight a goal is left where the animation puts it.
    static constexpr float kMinWeight = 0.1f;

    explicit IKScheduler(engine::GameObject& owner) : Component(owner) {}

    void Awake() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    // The listed request of that goal takes the new target, or a copy of `pass` is listed; either
    // way it fades towards 1. `pass` itself is not kept.
    void ApplyIK(const IKPass& pass);
    // The goal fades out, keeping its last target; nothing for a goal never requested.
    void StopIK(engine::AvatarIKGoal goal);

    // At most one per goal, in the order they were first requested.
    const std::vector<IKPass>& passes() const { return _ikPassList; }

    float IKSmoothTime = 0.12f;
    bool _applyIK = true;

private:
    IKPass* Find(engine::AvatarIKGoal goal);

    engine::Handle<engine::Animator> _animator;
    std::vector<IKPass> _ikPassList;
};

}  // namespace Vellotrix::Climbing
