/*
 * Finds the tagged camera, caches a handle to it and derives the directions a walk needs from its
 * rotation. The other methods all go through Find, so a missing camera gives the identity rotation
 * everywhere.
 */
#include "game/character/core/main_camera.h"

#include "engine/kernel/engine.h"

namespace Vellotrix::Components {

engine::GameObject* MainCamera::Find(const engine::Engine& engine) {
    engine::GameObject* camera = camera_.get();
    // A camera that was switched off counts as lost too, which lets another active one take over.
    if (camera == nullptr || !camera->activeInHierarchy()) {
        camera = engine.FindWithTag(kTag);
        camera_ = engine::MakeHandle(camera);
    }
    return camera;
}

engine::Quaternion MainCamera::Rotation(const engine::Engine& engine) {
    const engine::GameObject* const camera = Find(engine);
    return camera == nullptr ? engine::Quaternion::Identity() : camera->transform().rotation();
}

float MainCamera::Yaw(const engine::Engine& engine) { return Rotation(engine).EulerAngles().y; }

engine::Vector3 MainCamera::Right(const engine::Engine& engine) { return Rotation(engine) * engine::Vector3::Right(); }

engine::Vector3 MainCamera::FlatForward(const engine::Engine& engine) {
    const engine::Vector3 forward = Rotation(engine) * engine::Vector3::Forward();
    // The length shrinks with pitch: a camera looking 60 degrees down gives a vector of length
    // 0.5.
    return {forward.x, 0.0f, forward.z};
}

}  // namespace Vellotrix::Components
