/*
 * Turns a skin's avatar name into an avatar that is never null. The built-in name returns the
 * shared rig directly, another name is tried as an asset, and the shared rig is again the
 * fallback.
 */
#include "game/gameplay/player/cosmetics/skin_avatar.h"

#include <string>

#include "engine/animation/animation_module.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace Game01::Scripts::Player {

std::shared_ptr<const engine::Avatar> BuiltInHumanoidAvatar() {
    // Immutable and shared by every character: built once.
    static const std::shared_ptr<const engine::Avatar> avatar = [] {
        auto made = std::make_shared<engine::Avatar>();
        made->name = std::string(kBuiltInHumanoidAvatar);
        // Relies on the roles being numbered from 0 without gaps.
        for (int role = 0; role < engine::kHumanBoneCount; ++role) {
            const auto bone = static_cast<engine::HumanBodyBones>(role);
            made->SetBone(bone, std::string(engine::HumanBodyBoneName(bone)));
        }
        return std::shared_ptr<const engine::Avatar>(std::move(made));
    }();
    return avatar;
}

std::shared_ptr<const engine::Avatar> ResolveSkinAvatar(engine::Engine& engine, std::string_view avatarName) {
    if (avatarName == kBuiltInHumanoidAvatar) return BuiltInHumanoidAvatar();
    // An empty name skips the lookup, and an asset that exists but does not load falls through as
    // well; both end in the warning and the built-in rig.
    if (!avatarName.empty() && engine.resources().Exists(avatarName)) {
        if (auto avatar = engine::AnimationModule::Of(engine).LoadAvatar(avatarName)) return avatar;
    }
    engine::log::Warning("Skin avatar '" + std::string(avatarName) + "' not found; the built-in humanoid rig is used");
    return BuiltInHumanoidAvatar();
}

}  // namespace Game01::Scripts::Player
