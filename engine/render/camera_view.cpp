/*
 * Maps world points to pixels through the view and projection matrices, and pixels back to world
 * rays by trigonometry on the field of view.
 */
#include "engine/render/camera_view.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// A screen without height counts as square, which avoids a division by zero.
float AspectOf(Vector2 screenSize) { return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f; }

}  // namespace

Matrix4 CameraView::ViewProjection(Vector2 screenSize) const { return ProjectionMatrix(AspectOf(screenSize)) * ViewMatrix(); }

Vector3 CameraView::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    const Vector3 view = ViewMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix(AspectOf(screenSize)) * Vector4{view.x, view.y, view.z, 1.0f};
    // A point level with the camera has w near zero and no usable projection, so it gets the
    // screen's centre.
    if (std::abs(clip.w) < 1e-6f) return {screenSize.x * 0.5f, screenSize.y * 0.5f, view.z};
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    // From -1..1 to pixels: ndcX 0.5 on an 800-pixel width gives 0.75 * 800 = 600.
    return {(ndcX * 0.5f + 0.5f) * screenSize.x, (ndcY * 0.5f + 0.5f) * screenSize.y, view.z};
}

Ray CameraView::ScreenPointToRay(Vector2 screenPoint, Vector2 screenSize) const {
    // Half the picture's height at distance 1: 60 degrees gives tan 30, about 0.577.
    const float halfHeight = std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    const float halfWidth = halfHeight * AspectOf(screenSize);
    const float ndcX = screenSize.x > 0.0f ? screenPoint.x / screenSize.x * 2.0f - 1.0f : 0.0f;
    const float ndcY = screenSize.y > 0.0f ? screenPoint.y / screenSize.y * 2.0f - 1.0f : 0.0f;
    const Vector3 local{ndcX * halfWidth, ndcY * halfHeight, 1.0f};
    return {position, (rotation * local).Normalized()};
}

}  // namespace engine
