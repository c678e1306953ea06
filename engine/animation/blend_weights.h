#pragma once
// How much each clip of a motion plays for given blend parameter values. The weights sum to 1
// (an empty motion has none).
//  - 1D: the two children whose thresholds enclose the value share it linearly; outside the
//    range the nearest end child plays alone.
//  - 2D: gradient band interpolation over the children's positions (freeform cartesian), which
//    gives the child at the sample point weight 1 and blends smoothly between any layout.

#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/math/vector.h"

namespace engine {

void ComputeBlendWeights(const Motion& motion, Vector2 sample, std::vector<float>& weights);

}  // namespace engine
