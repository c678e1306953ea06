#pragma once
// Scalar helpers shared by the engine and the game.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/vector.h"

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta);
// v wrapped into [0, length).
float Repeat(float v, float length);
// Shortest signed difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);

// Two floats are approximately equal when |a - b| < max(1e-6 * max(|a|, |b|), 8 * FLT_MIN_SUBNORMAL).
bool Approximately(float a, float b);

// Critically damped smoothing toward a target. A time step of 0 or less returns `current`
// and leaves `velocity` as it is.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);

// y set to 0 and normalised; the zero vector when that leaves a length of at most 1e-5.
Vector3 Flattened(Vector3 v);
// Heading of a direction in degrees: atan2(x, z).
float Yaw(Vector3 v);

}  // namespace engine::math
