/*
 * Gives a sign the main camera's yaw while doing as little work as possible per frame. Yaw finds
 * or reuses the camera and refreshes the cached angle and target rotation when the camera's change
 * stamp differs; Turn then applies that target unless the stamps show that nothing moved.
 */
#include "game/gameplay/bases/base/camera_facing.h"

#include "engine/kernel/engine.h"

namespace Game01::Scripts::Warehouse {

std::optional<float> CameraFacing::Yaw(const engine::Engine& engine) {
    engine::Camera* camera = camera_.get();
    if (camera != nullptr && (!camera->enabled() || !camera->gameObject().activeInHierarchy())) camera = nullptr;
    if (camera == nullptr) {
        const std::int64_t frame = engine.time().frameCount();
        // The wait applies only while no camera is held. The starting value of -30 lets a search
        // at frame 0 through.
        if (frame - lastSearchFrame_ < kRetryFrames && camera_ == nullptr) return std::nullopt;
        lastSearchFrame_ = frame;
        camera = engine::Camera::Main(engine);
        camera_ = camera != nullptr ? engine::MakeHandle(*camera) : engine::Handle<engine::Camera>{};
        // Forces the yaw to be read afresh, whatever stamp the found camera carries.
        cameraStamp_ = kNever;
        if (camera == nullptr) return std::nullopt;
    }
    const std::uint64_t stamp = camera->transform().hierarchyChangeStamp();
    if (stamp != cameraStamp_) {
        cameraStamp_ = stamp;
        yaw_ = camera->transform().eulerAngles().y;
        target_ = engine::Quaternion::Euler(0.0f, yaw_, 0.0f);
    }
    return yaw_;
}

bool CameraFacing::Turn(engine::GameObject& object, const engine::Engine& engine) {
    // Has to run first: it refreshes cameraStamp_ and target_, used below.
    if (!Yaw(engine)) return false;
    engine::Transform& pose = object.transform();
    if (sign_.get() == &object && signCameraStamp_ == cameraStamp_ && pose.hierarchyChangeStamp() == signStamp_) return true;
    // Unchanged rotations are not written again: every write wakes the physics mirror.
    if (!(pose.rotation() == target_)) pose.SetRotation(target_);
    sign_ = object.handle();
    // Read after the write, so the sign's own turn does not count as a move next time.
    signStamp_ = pose.hierarchyChangeStamp();
    signCameraStamp_ = cameraStamp_;
    return true;
}

}  // namespace Game01::Scripts::Warehouse
