#pragma once
// Turns a sign to the main camera's yaw. Finding the main camera walks every component, so a
// CameraFacing keeps the camera it found and looks again only when that one is gone (and, while
// there is none, at most every kRetryFrames frames). It also remembers the last pose it gave its
// sign: while neither the camera nor the sign (or its parents) has moved since, nothing is done.
// One CameraFacing serves one sign.

#include <cstdint>
#include <optional>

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
    static constexpr std::int64_t kRetryFrames = 30;

    // The main camera's yaw in degrees; none without a main camera.
    std::optional<float> Yaw(const engine::Engine& engine);
    // Sets `object`'s world rotation to a pure yaw equal to the camera's; false without a camera.
    bool Turn(engine::GameObject& object, const engine::Engine& engine);

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    engine::Handle<engine::Camera> camera_;
    std::int64_t lastSearchFrame_ = -kRetryFrames;
    std::uint64_t cameraStamp_ = kNever;
    float yaw_ = 0.0f;
    engine::Quaternion target_;
    // The sign as last turned, and the camera it was turned to.
    engine::Handle<engine::GameObject> sign_;
    std::uint64_t signStamp_ = kNever;
    std::uint64_t signCameraStamp_ = kNever;
};

}  // namespace Game01::Scripts::Warehouse
