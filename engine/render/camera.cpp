/*
 * Picks the main camera, checks lens settings and turns an object's pose into views, rays and
 * screen points. Both main-camera lookups pass their list through the same filter, so they follow
 * one rule; the finder merely keeps its list between calls. Projections take a new snapshot each
 * time, while yaw is cached against the transform's change stamp.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/render/render_module.h"
#include "engine/ui/preview_camera.h"

namespace engine {

namespace {

std::uint32_t DefaultCullingMask(const Engine& engine) {
    const int preview = engine.NameToLayer(kModelPreviewLayerName);
    return preview >= 0 ? MainCameraCullingMask(preview) : 0xFFFFFFFFu;
}

// The first enabled camera on an active object that is tagged as the main one, else the first
// enabled camera on an active object.
Camera* MainAmong(const std::vector<Camera*>& cameras) {
    Camera* first = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->enabled() || !camera->gameObject().activeInHierarchy()) continue;
        if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

}  // namespace

Camera::Camera(GameObject& owner) : Component(owner), cullingMask_(DefaultCullingMask(owner.engine())) {}

Camera* Camera::Main(const Engine& engine) { return MainAmong(engine.FindObjectsOfType<Camera>()); }

Camera* MainCameraFinder::Find(const Engine& engine) {
    if (engine_ != &engine || epoch_ != engine.objectSetEpoch()) {
        // Disabled and inactive cameras are listed too, because switching one on leaves the epoch
        // unchanged and must still be noticed.
        cameras_ = engine.FindObjectsOfType<Camera>(/*includeInactive=*/true);
        engine_ = &engine;
        epoch_ = engine.objectSetEpoch();
    }
    return MainAmong(cameras_);
}

const CameraYaw& Camera::yaw() const {
    const std::uint64_t stamp = transform().hierarchyChangeStamp();
    // The flag covers the first call, when the default stamp of 0 could equal the real one. Pitch
    // 30 with yaw 90 gives 90 degrees and a rotation of (0, 90, 0).
    if (!yawKnown_ || stamp != yaw_.stamp) {
        yaw_.degrees = transform().eulerAngles().y;
        yaw_.rotation = Quaternion::Euler(0.0f, yaw_.degrees, 0.0f);
        yaw_.stamp = stamp;
        yawKnown_ = true;
    }
    return yaw_;
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees) || degrees <= 0.0f || degrees >= 180.0f) {
        log::Warning("Camera '" + name() + "': field of view " + std::to_string(degrees) + " refused");
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // The finite checks catch NaN, for which the comparisons are all false, and an infinite far
    // plane. Both planes change together or not at all.
    if (!std::isfinite(nearClip) || !std::isfinite(farClip) || nearClip <= 0.0f || farClip <= nearClip) {
        log::Warning("Camera '" + name() + "': clip planes " + std::to_string(nearClip) + " .. " + std::to_string(farClip) +
                     " refused");
        return;
    }
    nearClip_ = nearClip;
    farClip_ = farClip;
}

CameraView Camera::view() const {
    // Filled by position, so the order must match CameraView's fields.
    return {transform().position(), transform().rotation(), fieldOfView_, nearClip_, farClip_, clearColor_, cullingMask_};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world, ScreenSizeOf(engine())); }

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const { return view().ScreenPointToRay(screenPoint, ScreenSizeOf(engine())); }

}  // namespace engine
