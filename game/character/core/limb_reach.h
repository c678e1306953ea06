#pragma once
// Two-bone reaching for the procedural body: an arm (upper arm, forearm, hand) or a leg (thigh,
// shin, foot) bends at its middle joint and turns at its root so that its end lands on a point,
// or as near as the limb's length lets it. The bones keep their lengths; the middle joint stays
// on the side of the line root-to-target that it was on, or on the hint's side when the limb was
// straight along that line (knees forward, elbows back).

#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace Vellotrix::Abilities {

// Turns `upper` and `middle` (world rotations; children follow) so that `end` reaches `target`.
// A limb with a bone of no length is left as it is.
void ReachWithLimb(engine::Transform& upper, engine::Transform& middle, const engine::Transform& end,
                   engine::Vector3 target, engine::Vector3 bendHint);

}  // namespace Vellotrix::Abilities
