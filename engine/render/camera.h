#pragma once
// A perspective camera on its object: the object's world pose is the camera's pose. The main
// camera is the enabled one on an active object tagged "MainCamera" (the first such, in creation
// order), else the first enabled camera. A new camera sees every layer except "ModelPreview",
// which belongs to the UI's preview cameras.

#include <cstdint>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera_view.h"

namespace engine {

inline constexpr const char* kMainCameraTag = "MainCamera";

// Which way a camera looks about the world's up axis: its yaw in degrees and the pure yaw
// rotation a sign takes to face the same way, as of the camera's hierarchy change stamp `stamp`.
struct CameraYaw {
    float degrees = 0.0f;
    Quaternion rotation;
    std::uint64_t stamp = 0;
};

class Camera final : public Component {
public:
    explicit Camera(GameObject& owner);

    static Camera* Main(const Engine& engine);

    float fieldOfView() const { return fieldOfView_; }
    // Above 0 and below 180 degrees; anything else is refused with a warning.
    void SetFieldOfView(float degrees);
    float nearClip() const { return nearClip_; }
    float farClip() const { return farClip_; }
    // 0 < near < far, both finite; anything else is refused with a warning.
    void SetClipPlanes(float nearClip, float farClip);
    Color clearColor() const { return clearColor_; }
    void SetClearColor(Color color) { clearColor_ = color; }
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    // The camera as it is now.
    CameraView view() const;
    // Worked out again only when the camera or one of its parents moved, so the many signs that
    // turn with the camera share one computation a frame.
    const CameraYaw& yaw() const;
    // In the screen of the render module (the UI's screen without one), pixels from the bottom-left.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector2 screenPoint) const;

private:
    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    Color clearColor_ = CameraView{}.clearColor;
    std::uint32_t cullingMask_;
    mutable CameraYaw yaw_;
    mutable bool yawKnown_ = false;
};

// Finds the main camera by the rule of Camera::Main, for code that asks every frame: the engine's
// cameras are listed again only when objects or components were created or destroyed since the
// last look (Engine::objectSetEpoch); between, the few listed are checked for being enabled, on
// an active object and tagged.
class MainCameraFinder {
public:
    Camera* Find(const Engine& engine);

private:
    const Engine* engine_ = nullptr;
    std::uint64_t epoch_ = 0;
    // Every camera, disabled and inactive ones included, in creation order.
    std::vector<Camera*> cameras_;
};

}  // namespace engine
