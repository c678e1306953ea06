#include "game/gameplay/bases/base/camera_facing.h"

#include "engine/kernel/engine.h"

namespace Game01::Scripts::Warehouse {

std::optional<float> CameraFacing::Yaw(const engine::Engine& engine) {
    const engine::Camera* camera = mainCamera_.Find(engine);
    if (camera == nullptr) return std::nullopt;
    return camera->yaw().degrees;
}

bool CameraFacing::Turn(engine::GameObject& object, const engine::Engine& engine) {
    engine::Camera* camera = mainCamera_.Find(engine);
    if (camera == nullptr) return false;
    const engine::CameraYaw& yaw = camera->yaw();
    engine::Transform& pose = object.transform();
    if (sign_.get() == &object && signCamera_.get() == camera && signCameraStamp_ == yaw.stamp &&
        pose.hierarchyChangeStamp() == signStamp_)
        return true;
    // Unchanged rotations are not written again: every write wakes the physics mirror.
    if (!(pose.rotation() == yaw.rotation)) pose.SetRotation(yaw.rotation);
    sign_ = object.handle();
    signStamp_ = pose.hierarchyChangeStamp();
    signCamera_ = engine::MakeHandle(*camera);
    signCameraStamp_ = yaw.stamp;
    return true;
}

}  // namespace Game01::Scripts::Warehouse
