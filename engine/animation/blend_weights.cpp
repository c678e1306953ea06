/*
 * Turns a blend sample into one weight per child of a motion. ComputeBlendWeights sizes and zeroes
 * the output before choosing the routine for the motion's type, so the routines can rely on at
 * least one child and need not clear the children that stay silent.
 */
#include "engine/animation/blend_weights.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// Thresholds must ascend. A single child is caught by one of the two end tests, so the loop has at
// least two.
void Weights1D(const std::vector<MotionChild>& children, float value, std::vector<float>& weights) {
    if (value <= children.front().threshold) {
        weights.front() = 1.0f;
        return;
    }
    if (value >= children.back().threshold) {
        weights.back() = 1.0f;
        return;
    }
    for (std::size_t i = 1; i < children.size(); ++i) {
        const float low = children[i - 1].threshold;
        const float high = children[i].threshold;
        // With thresholds 0, 2, 2, 6 and a value of 3, the search passes both 2s and stops at 6: t
        // = (3 - 2) / (6 - 2) = 0.25.
        if (value > high) continue;
        // value > low here, so high > low: the division is safe.
        const float t = (value - low) / (high - low);
        weights[i - 1] = 1.0f - t;
        weights[i] = t;
        return;
    }
}

void Weights2D(const std::vector<MotionChild>& children, Vector2 sample, std::vector<float>& weights) {
    float total = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 pi = children[i].position;
        float weight = 1.0f;
        for (std::size_t j = 0; j < children.size() && weight > 0.0f; ++j) {
            if (j == i) continue;
            const Vector2 edge = children[j].position - pi;
            const float lengthSquared = edge.SqrMagnitude();
            if (lengthSquared <= 0.0f) continue;  // positions are distinct; stay safe anyway
            // The quotient is how far the sample has gone from this child toward the other, and
            // the lowest result wins. With children at (0, 0) and (0, 1), the sample (0, 0.5)
            // leaves 0.5 to each.
            weight = std::min(weight, math::Clamp01(1.0f - Vector2::Dot(sample - pi, edge) / lengthSquared));
        }
        weights[i] = weight;
        total += weight;
    }
    if (total > 0.0f) {
        for (float& weight : weights) weight /= total;
        return;
    }
    // Cannot happen for distinct positions; fall back to the nearest child.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < children.size(); ++i)
        if ((children[i].position - sample).SqrMagnitude() < (children[nearest].position - sample).SqrMagnitude())
            nearest = i;
    std::fill(weights.begin(), weights.end(), 0.0f);
    weights[nearest] = 1.0f;
}

}  // namespace

void ComputeBlendWeights(const Motion& motion, Vector2 sample, std::vector<float>& weights) {
    weights.assign(motion.children.size(), 0.0f);
    if (motion.children.empty()) return;
    switch (motion.type) {
        case MotionType::Empty:
        case MotionType::Clip: weights.front() = 1.0f; return;
        case MotionType::Blend1D: Weights1D(motion.children, sample.x, weights); return;
        case MotionType::Blend2D: Weights2D(motion.children, sample, weights); return;
    }
}

}  // namespace engine
