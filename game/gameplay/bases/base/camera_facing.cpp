/*
 * Copies the main camera's yaw rotation onto a sign, returning early when sign, stamp and rotation
 * all match the previous call.
 */
#include "game/gameplay/bases/base/camera_facing.h"

#include "engine/kernel/engine.h"

namespace Game01::Scripts::Warehouse {

bool CameraFacing::Turn(engine::GameObject& object, const engine::Engine& engine) {
    const engine::Camera* camera = mainCamera_.Find(engine);
    if (camera == nullptr) return false;
    const engine::Quaternion& target = camera->yaw().rotation;
    engine::Transform& pose = object.transform();
    if (pose.hierarchyChangeStamp() == signStamp_ && target == turnedTo_ && sign_.get() == &object) return true;
    // Unchanged rotations are not written again: every write wakes the physics mirror.
    if (!(pose.rotation() == target)) pose.SetRotation(target);
    if (sign_.get() != &object) sign_ = object.handle();
    // Read after SetRotation, so a stamp change caused by that write is already included and does
    // not defeat the early return next time.
    signStamp_ = pose.hierarchyChangeStamp();
    turnedTo_ = target;
    return true;
}

}  // namespace Game01::Scripts::Warehouse
