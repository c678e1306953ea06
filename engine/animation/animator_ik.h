#pragma once
// Vocabulary of inverse kinematics and target matching.

#include <cstdint>

#include "engine/animation/human_body_bones.h"
#include "engine/math/vector.h"

namespace engine {

enum class AvatarIKGoal : std::uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

// The body part that target matching brings to its target.
enum class AvatarTarget : std::uint8_t { Root, Body, LeftFoot, RightFoot, LeftHand, RightHand };

// How much of each world axis of the position, and of the rotation, target matching corrects.
struct MatchTargetWeightMask {
    Vector3 positionXYZWeight = Vector3::One();
    float rotationWeight = 0.0f;
};

constexpr HumanBodyBones BoneOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot: return HumanBodyBones::LeftFoot;
        case AvatarIKGoal::RightFoot: return HumanBodyBones::RightFoot;
        case AvatarIKGoal::LeftHand: return HumanBodyBones::LeftHand;
        case AvatarIKGoal::RightHand: return HumanBodyBones::RightHand;
    }
    return HumanBodyBones::LastBone;
}

// LastBone for the root, which is the animator's own object.
constexpr HumanBodyBones BoneOf(AvatarTarget target) {
    switch (target) {
        case AvatarTarget::Root: return HumanBodyBones::LastBone;
        case AvatarTarget::Body: return HumanBodyBones::Hips;
        case AvatarTarget::LeftFoot: return HumanBodyBones::LeftFoot;
        case AvatarTarget::RightFoot: return HumanBodyBones::RightFoot;
        case AvatarTarget::LeftHand: return HumanBodyBones::LeftHand;
        case AvatarTarget::RightHand: return HumanBodyBones::RightHand;
    }
    return HumanBodyBones::LastBone;
}

}  // namespace engine
