#pragma once
// The bone map of a humanoid model: which object under the animator plays which role. An entry
// is either a plain object name, found anywhere below the animator (depth first), or a path of
// names separated by '/' from the animator's object.
//
// Avatar asset (JSON):
//   { "bones": { "Hips": "Armature/Hips", "LeftFoot": "LeftFoot", "Head": "Head" } }
// Keys are HumanBodyBones names; an unknown role or a value that is not a non-empty text is
// reported with the file and skipped.

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/animation/human_body_bones.h"

namespace engine {

struct Avatar {
    std::string name;
    // Empty where the rig has no bone of that role.
    std::array<std::string, kHumanBoneCount> bones{};

    const std::string& BoneName(HumanBodyBones bone) const { return bones[static_cast<std::size_t>(bone)]; }
    void SetBone(HumanBodyBones bone, std::string objectName) { bones[static_cast<std::size_t>(bone)] = std::move(objectName); }
};

// `source` names the asset in error lines. Returns nullptr when the document is not an object.
std::shared_ptr<const Avatar> ParseAvatar(const nlohmann::json& document, std::string_view source);

}  // namespace engine
