/*
 * Converts bone roles to text and back through one table indexed by the enumerator's value. The
 * table must follow the enum's order, or names and roles would be paired wrongly in both
 * directions.
 */
#include "engine/animation/human_body_bones.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
    "LeftFoot",     "RightFoot",     "Spine",         "Chest",        "Neck",
    "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm",
    "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",    "LeftToes",
    "RightToes",    "LeftEye",       "RightEye",      "Jaw",          "UpperChest",
};
}  // namespace

// LastBone and values beyond it read as "LastBone", a text the reverse lookup answers with
// nullopt.
std::string_view HumanBodyBoneName(HumanBodyBones bone) {
    const auto index = static_cast<std::size_t>(bone);
    return index < kNames.size() ? kNames[index] : std::string_view("LastBone");
}

// The match is exact, case included.
std::optional<HumanBodyBones> HumanBodyBoneFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<HumanBodyBones>(i);
    return std::nullopt;
}

}  // namespace engine
