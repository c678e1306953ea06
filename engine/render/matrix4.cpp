/*
 * Builds and combines the matrices that take points from object space to clip space. Vectors are
 * columns on the right, so in a product the right-hand matrix acts first and a full chain reads
 * projection * view * world. The builders start from the identity of a default Matrix4, directly
 * or through Rotation, and change just the elements they need, except Perspective, which clears
 * them first.
 */
#include "engine/render/matrix4.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

Matrix4 Matrix4::Translation(Vector3 offset) {
    Matrix4 result;
    result.At(0, 3) = offset.x;
    result.At(1, 3) = offset.y;
    result.At(2, 3) = offset.z;
    return result;
}

Matrix4 Matrix4::Scale(Vector3 scale) {
    Matrix4 result;
    result.At(0, 0) = scale.x;
    result.At(1, 1) = scale.y;
    result.At(2, 2) = scale.z;
    return result;
}

Matrix4 Matrix4::Rotation(Quaternion q) {
    // The columns are the rotated unit axes.
    const Vector3 right = q * Vector3::Right();
    const Vector3 up = q * Vector3::Up();
    const Vector3 forward = q * Vector3::Forward();
    Matrix4 result;
    for (std::size_t row = 0; row < 3; ++row) {
        result.At(static_cast<int>(row), 0) = right[row];
        result.At(static_cast<int>(row), 1) = up[row];
        result.At(static_cast<int>(row), 2) = forward[row];
    }
    return result;
}

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 result = Rotation(rotation);
    // Scaling columns equals rotation times scale, since each column is one rotated local axis: a
    // scale.x of 2 doubles the object's own right axis. Scaling rows would stretch along the
    // world's axes instead.
    for (int row = 0; row < 3; ++row) {
        result.At(row, 0) *= scale.x;
        result.At(row, 1) *= scale.y;
        result.At(row, 2) *= scale.z;
    }
    result.At(0, 3) = position.x;
    result.At(1, 3) = position.y;
    result.At(2, 3) = position.z;
    return result;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    // The inverse of the camera's pose: the transposed rotation, then the moved origin.
    const Quaternion inverse = rotation.Normalized().Inverse();
    Matrix4 result = Rotation(inverse);
    // The camera's position has to land on the origin. An unrotated camera at (0, 0, -10) gives
    // (0, 0, 10), so the world's origin lies 10 ahead of it.
    const Vector3 moved = inverse * (-position);
    result.At(0, 3) = moved.x;
    result.At(1, 3) = moved.y;
    result.At(2, 3) = moved.z;
    return result;
}

Matrix4 Matrix4::Perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    // At 90 degrees f is 1, so a point with y equal to z lands on the top edge.
    const float f = 1.0f / std::tan(fieldOfViewDegrees * math::kDeg2Rad * 0.5f);
    Matrix4 result;
    // The identity's 1 at (3, 3) would otherwise be added to w and spoil the divide by depth.
    result.m.fill(0.0f);
    result.At(0, 0) = f / aspect;
    result.At(1, 1) = f;
    // View space looks down +z, so w is +z and depth grows with it.
    result.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    // The clip distances must differ. With near 1 and far 3 the two depth terms are 2 and -3: z =
    // 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1.
    result.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    result.At(3, 2) = 1.0f;
    return result;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top) {
    Matrix4 result;
    result.At(0, 0) = 2.0f / (right - left);
    result.At(1, 1) = 2.0f / (top - bottom);
    result.At(2, 2) = -1.0f;
    // From 0 to 800, x is scaled by 1/400 and shifted by -1, so 0 lands on -1 and 800 on 1.
    result.At(0, 3) = -(right + left) / (right - left);
    result.At(1, 3) = -(top + bottom) / (top - bottom);
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * other.At(k, column);
            result.At(row, column) = sum;
        }
    }
    return result;
}

Vector4 Matrix4::operator*(Vector4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vector3 Matrix4::MultiplyPoint3x4(Vector3 point) const {
    const Vector4 result = *this * Vector4{point.x, point.y, point.z, 1.0f};
    return {result.x, result.y, result.z};
}

Vector3 Matrix4::MultiplyVector(Vector3 direction) const {
    // With w = 0 the translation column drops out, so a direction is turned and scaled but not
    // moved.
    const Vector4 result = *this * Vector4{direction.x, direction.y, direction.z, 0.0f};
    return {result.x, result.y, result.z};
}

}  // namespace engine
