#pragma once
// Turns a sign to the main camera's yaw. The main camera is found through a finder that lists the
// cameras again only when objects come or go, and the yaw rotation is the camera's own, worked
// out once each time the camera moves however many signs turn with it. A CameraFacing also
// remembers the last pose it gave its sign: while neither the camera's yaw nor the sign (or its
// parents) has changed since, nothing is done. One CameraFacing serves one sign.

#include <cstdint>

#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"

namespace engine {
class Engine;
}  // namespace engine

namespace Game01::Scripts::Warehouse {

class CameraFacing {
public:
    // Sets `object`'s world rotation to a pure yaw equal to the camera's; false without a camera.
    bool Turn(engine::GameObject& object, const engine::Engine& engine);

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    engine::MainCameraFinder mainCamera_;
    // The sign as last turned and the rotation it was turned to: while the sign has not moved and
    // the camera's yaw is the same, there is nothing to do, however the camera moved meanwhile.
    engine::Handle<engine::GameObject> sign_;
    std::uint64_t signStamp_ = kNever;
    engine::Quaternion turnedTo_;
};

}  // namespace Game01::Scripts::Warehouse
