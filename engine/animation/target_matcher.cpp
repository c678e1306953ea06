/*
 * Steers root motion so that a body part ends on a target. Begin arms a request for one state
 * instance; Correct then adjusts the deltas of successive steps until it lands the part, the
 * instance changes or Interrupt stops it.
 */
#include "engine/animation/target_matcher.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {

void TargetMatcher::Begin(const TargetMatchRequest& request, std::uint64_t stateSerial) {
    request_ = request;
    serial_ = stateSerial;
    active_ = true;
    landNow_ = false;
}

void TargetMatcher::Interrupt(bool completeMatch) {
    if (!active_) return;
    if (completeMatch)
        landNow_ = true;
    else
        active_ = false;
}

void TargetMatcher::Correct(std::uint64_t stateSerial, float from, float to, const MatchBody& body,
                            Vector3& deltaPosition, Quaternion& deltaRotation) {
    if (!active_) return;
    if (stateSerial != serial_) {
        active_ = false;
        return;
    }
    float share = 1.0f;
    if (!landNow_) {
        const float start = request_.startNormalizedTime;
        const float end = request_.endNormalizedTime;
        if (to < start) return;
        const float opened = std::max(from, start);
        // A window already closed (or of no width) lands at once rather than divide by nothing.
        share = end > opened ? math::Clamp01((std::min(to, end) - opened) / (end - opened)) : 1.0f;
    }

    const Vector3 landing = request_.position - body.partOffset;
    // Measured from where the step's own motion would put the body, so the correction adds just
    // what the animation lacks.
    const Vector3 gap = landing - (body.position + deltaPosition);
    deltaPosition += Vector3::Scale(gap, request_.weights.positionXYZWeight) * share;

    const float turn = share * math::Clamp01(request_.weights.rotationWeight);
    if (turn > 0.0f) {
        const Quaternion predicted = body.rotation * deltaRotation;
        const Quaternion wanted = request_.rotation * body.partLocalRotation.Inverse();
        // Removing the body's rotation from the left turns the world result back into a delta.
        deltaRotation = (body.rotation.Inverse() * Quaternion::Slerp(predicted, wanted, turn)).Normalized();
    }
    if (share >= 1.0f) active_ = false;
}

}  // namespace engine
