/*
 * Implements stepping, wrapping and smoothing for scalars, angles in degrees and vectors. The
 * angle versions reduce to the scalar ones by first taking the shortest signed difference, which
 * itself rests on Repeat. The smoothing functions keep no state of their own: the caller holds the
 * velocity and passes the same variable back on each step.
 */
#include "engine/math/mathf.h"

#include <cmath>

namespace engine {

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * math::kRad2Deg;
}

namespace math {

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself ends the motion exactly, with no stepping back and forth around
    // it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float v, float length) {
    if (length <= 0.0f) return 0.0f;
    // Floor, unlike truncation, also wraps negatives upward: -30 with length 360 gives -30 + 360 =
    // 330.
    const float wrapped = v - std::floor(v / length) * length;
    // A tiny negative v rounds up to exactly `length`, which is the same place as 0.
    return wrapped >= length ? 0.0f : std::max(wrapped, 0.0f);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. An exact half turn stays
    // +180.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at the target's nearest equivalent, so from 350 towards 10 with a step of 5 the result
    // is 355. Results are not wrapped into [0, 360).
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

bool Approximately(float a, float b) {
    if (a == b) return true;  // also equal infinities, whose difference is not a number
    const float epsilon = 8.0f * std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), epsilon);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    // Keeps omega finite when the smoothing time is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 this is 1 / 2.715 = 0.368. It stays
    // between 0 and 1 for long time steps, so the motion remains stable.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; the target is then moved to match, and the real one
    // is kept for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        // The result already equals the target, so this sets the velocity to 0.
        velocity = (result - originalTarget) / deltaTime;
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // From 350 towards 10 the target becomes 370, so the motion goes forward by 20 degrees and the
    // result may pass 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    // Clamps the length as a whole, not each axis, so the direction to the target is kept.
    const Vector3 change = Vector3::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 result = target + (change + temp) * decay;
    // A positive dot product means the result lies beyond the target as seen from the start.
    if (Vector3::Dot(originalTarget - current, result - originalTarget) > 0.0f) {
        result = originalTarget;
        velocity = (result - originalTarget) / deltaTime;
    }
    return result;
}

Vector3 Flattened(Vector3 v) {
    const Vector3 flat{v.x, 0.0f, v.z};
    const float length = flat.Magnitude();
    return length > 1e-5f ? flat / length : Vector3::Zero();
}

// +z is heading 0 and +x is 90, hence x as the first argument.
float Yaw(Vector3 v) { return std::atan2(v.x, v.z) * kRad2Deg; }

}  // namespace math
}  // namespace engine
