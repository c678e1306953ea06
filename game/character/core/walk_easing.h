#pragma once
// The arithmetic of a camera-relative walk, shared by both movers and kept free of the engine so
// it can be checked on plain numbers.

#include "engine/math/vector.h"

namespace Vellotrix::Components::WalkEasing {

// Inputs shorter than this (squared) count as no input.
inline constexpr float kNoInputSquared = 1e-10f;
// Within this much of the target speed the speed is set, not eased.
inline constexpr float kSpeedWindow = 0.1f;

bool HasInput(engine::Vector2 input);
// The stick's length, at most 1.
float InputStrength(engine::Vector2 input);
// The easing factor of one frame: frame time times the change rate, clamped to 0..1.
float EaseFactor(float deltaTime, float speedChangeRate);
// Rounded to three decimals, halves to even.
float RoundToThousandths(float value);
// The next horizontal speed. Outside the window around `targetSpeed` (the target, not the wanted
// speed, decides): eased from `currentSpeed` toward `wantedSpeed` by `t` and rounded. Inside it:
// `insideWindowSpeed`.
float NextSpeed(float currentSpeed, float targetSpeed, float wantedSpeed, float t, float insideWindowSpeed);
// The walk heading in degrees: 0 along +z, 90 along +x, plus the camera's yaw.
float HeadingOf(engine::Vector2 input, float cameraYaw);
// The unit horizontal vector of a heading.
engine::Vector3 DirectionOf(float headingDegrees);

}  // namespace Vellotrix::Components::WalkEasing
