#pragma once
// The main camera as the character's walk sees it: the active object tagged "MainCamera". It is
// looked up when first needed and again whenever the one found is gone, so a camera created after
// the character, or re-created with a scene, is still found. Without one, walks are relative to
// the world (yaw 0).

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Vellotrix::Components {

class MainCamera {
public:
    static constexpr const char* kTag = "MainCamera";

    // The camera's object, or null when the scene has none.
    engine::GameObject* Find(const engine::Engine& engine);
    engine::Quaternion Rotation(const engine::Engine& engine);
    // Degrees in 0..360.
    float Yaw(const engine::Engine& engine);
    engine::Vector3 Right(const engine::Engine& engine);
    // The camera's forward with its vertical part set to 0, not normalised.
    engine::Vector3 FlatForward(const engine::Engine& engine);

private:
    engine::Handle<engine::GameObject> camera_;
};

}  // namespace Vellotrix::Components
