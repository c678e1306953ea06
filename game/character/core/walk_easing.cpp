/*
 * Works out a walk's speed and direction from values passed in, keeping no state between calls.
 * NextSpeed rounds its eased result through RoundToThousandths, and HeadingOf yields the degrees
 * that DirectionOf takes.
 */
#include "game/character/core/walk_easing.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/math/mathf.h"

namespace Vellotrix::Components::WalkEasing {

bool HasInput(engine::Vector2 input) { return input.SqrMagnitude() >= kNoInputSquared; }

float InputStrength(engine::Vector2 input) { return std::min(input.Magnitude(), 1.0f); }

float EaseFactor(float deltaTime, float speedChangeRate) { return engine::math::Clamp01(deltaTime * speedChangeRate); }

float RoundToThousandths(float value) {
    // std::nearbyint follows the rounding mode, which is round-half-to-even unless changed.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0);
}

float NextSpeed(float currentSpeed, float targetSpeed, float wantedSpeed, float t, float insideWindowSpeed) {
    // Both comparisons are strict, so a speed exactly on an edge counts as inside.
    if (currentSpeed < targetSpeed - kSpeedWindow || currentSpeed > targetSpeed + kSpeedWindow)
        return RoundToThousandths(currentSpeed + (wantedSpeed - currentSpeed) * t);
    return insideWindowSpeed;
}

float HeadingOf(engine::Vector2 input, float cameraYaw) {
    // x comes first so that 0 degrees lies along +z. The sum isn't wrapped: input (1, 0) with a
    // yaw of 300 gives 390, which DirectionOf handles like 30.
    return std::atan2(input.x, input.y) * engine::math::kRad2Deg + cameraYaw;
}

engine::Vector3 DirectionOf(float headingDegrees) {
    const float radians = headingDegrees * engine::math::kDeg2Rad;
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

}  // namespace Vellotrix::Components::WalkEasing
