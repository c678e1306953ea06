#pragma once
// 4x4 matrices for the renderer, stored column by column as OpenGL reads them. The engine's
// world is left-handed (+x right, +y up, +z forward); view space keeps +z forward, and the
// projection maps depth from the near plane (-1) to the far plane (+1).

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

struct Matrix4 {
    // m[column * 4 + row]
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vector3 offset);
    static Matrix4 Scale(Vector3 scale);
    static Matrix4 Rotation(Quaternion rotation);
    // Scale first, then rotation, then translation.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to view space of a camera at `position` turned by `rotation`.
    static Matrix4 View(Vector3 position, Quaternion rotation);
    // Vertical field of view in degrees; `aspect` is width over height.
    static Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
    // Pixels to clip space: x from `left` to `right`, y from `bottom` to `top`.
    static Matrix4 Orthographic(float left, float right, float bottom, float top);

    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Matrix4 operator*(const Matrix4& other) const;
    Vector4 operator*(Vector4 v) const;
    // Point with w = 1, without the perspective divide.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    Vector3 MultiplyVector(Vector3 direction) const;

    const float* data() const { return m.data(); }
};

}  // namespace engine
