#include "game/gameplay/bases/base/camera_facing.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"

namespace Game01::Scripts::Warehouse {

std::optional<float> CameraFacing::Yaw(const engine::Engine& engine) {
    engine::Camera* camera = camera_.get();
    if (camera != nullptr && (!camera->enabled() || !camera->gameObject().activeInHierarchy())) camera = nullptr;
    if (camera == nullptr) {
        const std::int64_t frame = engine.time().frameCount();
        if (frame - lastSearchFrame_ < kRetryFrames && camera_ == nullptr) return std::nullopt;
        lastSearchFrame_ = frame;
        camera = engine::Camera::Main(engine);
        camera_ = camera != nullptr ? engine::MakeHandle(*camera) : engine::Handle<engine::Camera>{};
        if (camera == nullptr) return std::nullopt;
    }
    return camera->transform().eulerAngles().y;
}

bool CameraFacing::Turn(engine::GameObject& object, const engine::Engine& engine) {
    const std::optional<float> yaw = Yaw(engine);
    if (!yaw) return false;
    const engine::Quaternion target = engine::Quaternion::Euler(0.0f, *yaw, 0.0f);
    // Unchanged rotations are not written again: every write wakes the physics mirror.
    if (object.transform().rotation() == target) return true;
    object.transform().SetRotation(target);
    return true;
}

}  // namespace Game01::Scripts::Warehouse
