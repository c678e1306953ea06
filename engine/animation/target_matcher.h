#pragma once
// Target matching: over a window of the current state's normalised time, the root motion is
// corrected so that a body part lands on a target position (per world axis, by weight) and
// rotation (by weight) when the window closes. Each step closes the share of the remaining gap
// that the step covers of the remaining window, so the last step of the window lands exactly.

#include <cstdint>

#include "engine/animation/animator_ik.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct TargetMatchRequest {
    Vector3 position{};
    Quaternion rotation{};
    AvatarTarget target = AvatarTarget::Root;
    MatchTargetWeightMask weights;
    float startNormalizedTime = 0.0f;
    float endNormalizedTime = 1.0f;
};

// The body as one step found it, and where the matched part sits on it.
struct MatchBody {
    Vector3 position{};
    Quaternion rotation{};
    Vector3 partOffset{};                // world offset from the body to the part
    Quaternion partLocalRotation{};      // the part's rotation relative to the body
};

class TargetMatcher {
public:
    // Bound to one played instance of a state: matching ends if another instance takes over.
    void Begin(const TargetMatchRequest& request, std::uint64_t stateSerial);
    // With `completeMatch` the next step lands on the target; otherwise matching stops now.
    void Interrupt(bool completeMatch);
    bool active() const { return active_; }
    AvatarTarget target() const { return request_.target; }

    // Corrects the step's root deltas (world position offset, rotation right-multiplied onto the
    // body's). `from` and `to` are the state's normalised times before and after the step.
    void Correct(std::uint64_t stateSerial, float from, float to, const MatchBody& body, Vector3& deltaPosition,
                 Quaternion& deltaRotation);

private:
    TargetMatchRequest request_;
    std::uint64_t serial_ = 0;
    bool active_ = false;
    bool landNow_ = false;
};

}  // namespace engine
