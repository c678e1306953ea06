/*
 * Supplies the engine's 2D and 3D float vectors as small value types. Operators work component by
 * component and return new values, while the compound forms change the vector in place and return
 * it. Lengths come in two forms: Magnitude takes a square root, and SqrMagnitude skips it and so
 * can be constexpr. The helpers that divide by a length test it first, so a zero vector gives a
 * defined result instead of NaN.
 */
#pragma once
// Vectors of the engine: +x right, +y up, +z forward.

#include <cmath>
#include <cstddef>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of the components with no tolerance: 0.0f equals -0.0f, and a vector
    // holding a NaN is unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float length = Magnitude();
        // At 1e-5 or shorter the direction would be mostly rounding noise, so the result is zero
        // and not of unit length. (3, 4) has length 5 and gives (0.6, 0.8).
        return length > 1e-5f ? *this / length : Zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float length = v.Magnitude();
        // Scales both components by one factor, which keeps the direction: (6, 8) limited to 5 has
        // length 10, so the factor is 0.5 and the result (3, 4).
        return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    // Index 0 is x, 1 is y, and every other index falls through to z without a range check, so
    // callers must keep i below 3.
    constexpr float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Compare this with a squared limit: being beyond radius 0.9 means a value above 0.81.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Too short to have a direction: the zero vector.
    Vector3 Normalized() const {
        const float length = Magnitude();
        return length > 1e-5f ? *this / length : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(Up(), Forward()) is Right(), and swapping
    // them gives Left(). Parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Clamping t keeps the result between a and b, so this cannot extrapolate.
        const float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * c;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 delta = target - current;
        const float distance = delta.Magnitude();
        // Returning target itself makes arrival exact, with no rounding left over. From (0, 0, 0)
        // towards (10, 0, 0), a maxDelta of 4 gives (4, 0, 0) and 12 gives the target. The zero
        // test keeps a negative maxDelta from reaching the division below.
        if (distance <= maxDelta || distance == 0.0f) return target;
        return current + delta / distance * maxDelta;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqr = onNormal.SqrMagnitude();
        // Dividing by the squared length means onNormal need not be normalized: (3, 4, 0) on (0,
        // 2, 0) has dot 8 over 4, giving (0, 4, 0). The cutoff matches a length of 1e-6.
        return sqr < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / sqr);
    }
    // Removes the part along the normal, so (3, 4, 0) with normal (0, 2, 0) leaves (3, 0, 0). A
    // normal too short for Project leaves v unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float length = v.Magnitude();
        return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
    }
    // Unsigned angle in degrees between two directions; 0 when either is too short.
    static float Angle(Vector3 from, Vector3 to);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
