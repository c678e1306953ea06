#pragma once
// How the traversal abilities (ladder, short climb, vault, wall run, push) tell that their clip
// is done: layer 0 is not fading and the fraction of the current state's normalised time,
// clamped to 0..1, is past kTraversalFinished (strictly). With a state name, layer 0 must also be
// playing that state.

#include <cmath>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/math/mathf.h"

namespace Vellotrix::Climbing {

inline constexpr float kTraversalFinished = 0.95f;

// The fraction of layer 0's current state, or a negative value while fading, without an
// animator, or when `stateName` is given and is not the current state.
inline float TraversalAnimationFraction(const engine::Animator* animator, std::string_view stateName = {}) {
    if (animator == nullptr || animator->IsInTransition(0)) return -1.0f;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (!stateName.empty() && !state.IsName(stateName)) return -1.0f;
    return engine::math::Clamp01(state.normalizedTime - std::floor(state.normalizedTime));
}

inline bool TraversalAnimationFinished(const engine::Animator* animator, std::string_view stateName = {}) {
    return TraversalAnimationFraction(animator, stateName) > kTraversalFinished;
}

}  // namespace Vellotrix::Climbing
