#pragma once
// Turns signs to the main camera's yaw. Finding the main camera walks every component, so each
// user keeps the camera it found and looks again only when that one is gone, and, while there is
// none, at most every kRetryFrames frames.

#include <cstdint>
#include <optional>

#include "engine/kernel/handle.h"
#include "engine/render/camera.h"

namespace engine {
class Engine;
class GameObject;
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
    engine::Handle<engine::Camera> camera_;
    std::int64_t lastSearchFrame_ = -kRetryFrames;
};

}  // namespace Game01::Scripts::Warehouse
