#pragma once
// The avatar a skin asks for. Skins name either an avatar asset or the built-in "humanoid" rig,
// whose bones are named after their roles (the way every procedural body of the game is built).
// A name that is neither falls back to the built-in rig with a warning.

#include <memory>
#include <string_view>

#include "engine/animation/avatar.h"
#include "engine/kernel/engine.h"

namespace Game01::Scripts::Player {

inline constexpr std::string_view kBuiltInHumanoidAvatar = "humanoid";

// Every role mapped to an object of the role's own name.
std::shared_ptr<const engine::Avatar> BuiltInHumanoidAvatar();

std::shared_ptr<const engine::Avatar> ResolveSkinAvatar(engine::Engine& engine, std::string_view avatarName);

}  // namespace Game01::Scripts::Player
