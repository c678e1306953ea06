#include "game/character/core/limb_reach.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/transform.h"
#include "engine/math/quaternion.h"

namespace Vellotrix::Abilities {

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kShortest = 1e-4f;

// `v` less its part along the unit vector `along`.
Vector3 Across(Vector3 v, Vector3 along) { return v - along * Vector3::Dot(v, along); }

}  // namespace

void ReachWithLimb(engine::Transform& upper, engine::Transform& middle, const engine::Transform& end, Vector3 target,
                   Vector3 bendHint) {
    const Vector3 root = upper.position();
    const Vector3 joint = middle.position();
    const float upperLength = (joint - root).Magnitude();
    const float lowerLength = (end.position() - joint).Magnitude();
    const Vector3 toTarget = target - root;
    const float distance = toTarget.Magnitude();
    if (upperLength < kShortest || lowerLength < kShortest || distance < kShortest) return;
    const Vector3 along = toTarget / distance;
    // Within what the two bones can span: fully stretched, or folded as far as they go.
    const float reach = std::clamp(distance, std::abs(upperLength - lowerLength) + kShortest,
                                   upperLength + lowerLength - kShortest);

    // The way the joint sticks out of the limb's own line now, or the hint's when it is straight.
    const Vector3 limbLine = end.position() - root;
    Vector3 bent = limbLine.Magnitude() > kShortest ? Across(joint - root, limbLine.Normalized()) : Vector3::Zero();
    if (bent.Magnitude() < 0.05f * upperLength) bent = bendHint;
    Vector3 side = Across(bent, along);
    if (side.Magnitude() < kShortest) side = Across(bendHint, along);
    if (side.Magnitude() < kShortest) side = Across(Vector3::Up(), along);
    if (side.Magnitude() < kShortest) side = Across(Vector3::Forward(), along);
    side = side.Normalized();

    // The middle joint where the two bones meet at `reach`: the law of cosines at the root.
    const float cosRoot = std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                         (2.0f * upperLength * reach),
                                     -1.0f, 1.0f);
    const float sinRoot = std::sqrt(std::max(0.0f, 1.0f - cosRoot * cosRoot));
    const Vector3 newJoint = root + (along * cosRoot + side * sinRoot) * upperLength;

    upper.SetRotation(Quaternion::FromToRotation(joint - root, newJoint - root) * upper.rotation());
    const Vector3 reached = root + along * reach;
    const Vector3 middleAt = middle.position();
    middle.SetRotation(Quaternion::FromToRotation(end.position() - middleAt, reached - middleAt) * middle.rotation());
}

}  // namespace Vellotrix::Abilities
