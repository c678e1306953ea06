#pragma once
// Roles of the bones of a humanoid rig. The first eighteen follow the order the ragdoll walks
// (hips, legs, feet, spine, chest, neck, head, shoulders, arms, left hand); names read back as
// the enumerator's text, which is also how avatar assets spell them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class HumanBodyBones : std::uint8_t {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    UpperChest,
    LastBone,  // the number of roles, not a role
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

std::string_view HumanBodyBoneName(HumanBodyBones bone);
std::optional<HumanBodyBones> HumanBodyBoneFromName(std::string_view name);

}  // namespace engine
