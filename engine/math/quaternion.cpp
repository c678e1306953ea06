/*
 * Builds, converts and blends rotations held as unit quaternions. Construction from an axis and
 * angle underlies Euler, while LookRotation goes through a matrix and falls back to FromToRotation
 * when its two directions are parallel. Reading Euler angles back also passes through a matrix.
 * Directions that normalise to zero give the identity, so callers get a usable rotation from
 * degenerate input. RotateTowards measures with Angle and then moves with Slerp.
 */
#include "engine/math/quaternion.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {
// Rotation matrix (rows) of a unit quaternion.
struct Basis {
    // Indexed [row][column]; the columns are where the x, y and z axes end up.
    float m[3][3];
};

// The terms assume unit length, which is why EulerAngles normalises first.
Basis ToBasis(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return Basis{{{1.0f - 2.0f * (yy + zz), 2.0f * (xy - wz), 2.0f * (xz + wy)},
                  {2.0f * (xy + wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz - wx)},
                  {2.0f * (xz - wy), 2.0f * (yz + wx), 1.0f - 2.0f * (xx + yy)}}};
}

// The axes must be perpendicular unit vectors. Each branch takes the root for a component that is
// large, so the division by s stays well conditioned. A half turn about y has trace -1 and m11 =
// 1, so s = 4 and the result is (0, 1, 0, 0).
Quaternion FromBasisColumns(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// atan2 yields negative angles; -90 becomes 270 here.
float WrapDegrees(float degrees) {
    float wrapped = math::Repeat(degrees, 360.0f);
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    // A quaternion holds half its angle: 90 degrees about y gives y = w = 0.707.
    const float half = degrees * math::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // The rightmost factor acts on a vector first, so this order of factors is the Z, X, Y order
    // of the angles.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    const Basis b = ToBasis(Normalized());
    // Pitch from its sine and cosine together: asin alone loses precision near +-90 degrees.
    const float sinX = -b.m[1][2];
    // The root is never negative, so pitch stays within 90 degrees of level. Euler(100, 0, 0)
    // therefore reads back as about (80, 180, 180), the same rotation in other angles.
    const float cosX = std::sqrt(b.m[1][0] * b.m[1][0] + b.m[1][1] * b.m[1][1]);
    const float pitch = std::atan2(sinX, cosX);
    float yaw = 0.0f;
    float roll = 0.0f;
    // The terms read for yaw and roll all carry the factor cosX, so near 0 they are mostly
    // rounding noise.
    if (cosX > 1e-4f) {
        yaw = std::atan2(b.m[0][2], b.m[2][2]);
        roll = std::atan2(b.m[1][0], b.m[1][1]);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, so all of it goes to yaw.
        yaw = std::atan2(-b.m[2][0], b.m[0][0]);
    }
    return {WrapDegrees(pitch * math::kRad2Deg), WrapDegrees(yaw * math::kRad2Deg), WrapDegrees(roll * math::kRad2Deg)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to hold a direction; dividing would give huge or undefined components.
    if (length < 1e-12f) return Identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    // The order of the operands matters: up = +y with forward = +z must give right = +x.
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    // Looking along `up` leaves the roll free: take the shortest turn from +z, so looking
    // straight up is a plain pitch and not a pitch with a half turn of roll.
    if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    // Already of unit length, as f and r are perpendicular unit vectors.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasisColumns(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    // Nearly opposite directions have no well-defined axis: turn half way round any perpendicular.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // Right is no help when a itself lies along x, as the cross product vanishes; Up is then
        // perpendicular.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the dot product halves the angle without trigonometry: for perpendicular inputs
    // the vector part has length 1 and w = 1, which normalises to a 90 degree turn.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = math::Clamp01(t);
    float cosine = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // The sine below nears 0 for close rotations, so blend linearly and restore the unit length.
    if (cosine > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float angle = std::acos(cosine);
    const float s = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / s;
    const float wb = std::sin(t * angle) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The rotation from a to b, measured with atan2: acos of a dot product near 1 reads small
    // angles as 0.
    const Quaternion delta = a.Normalized().Inverse() * b.Normalized();
    const float sine = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // The absolute value treats q and -q alike, which keeps the result within 0 to 180.
    return 2.0f * std::atan2(sine, std::fabs(delta.w)) * math::kRad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // Rotations 90 degrees apart with a limit of 30 give t = 1/3. A larger limit stops at `to`,
    // and a negative one stays at `from`.
    return Slerp(from, to, math::Clamp01(maxDegrees / angle));
}

}  // namespace engine
