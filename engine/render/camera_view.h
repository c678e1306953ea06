#pragma once
// What one camera sees from where: pose, lens, clear colour and culling mask, with the
// projections between the world and the screen. The screen is in pixels with the origin at the
// bottom-left corner and y up, like the UI's pointer positions.

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/matrix4.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct CameraView {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.49f, 0.70f, 0.89f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> static_cast<unsigned>(layer) & 1u) != 0; }

    Matrix4 ViewMatrix() const { return Matrix4::View(position, rotation); }
    Matrix4 ProjectionMatrix(float aspect) const { return Matrix4::Perspective(fieldOfView, aspect, nearClip, farClip); }
    Matrix4 ViewProjection(Vector2 screenSize) const;

    // x and y in screen pixels, z the distance in front of the camera along its forward axis
    // (negative behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    // The ray from the camera through a screen pixel.
    Ray ScreenPointToRay(Vector2 screenPoint, Vector2 screenSize) const;
};

}  // namespace engine
