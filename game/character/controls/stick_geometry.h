#pragma once
// Arithmetic shared by the touch sticks.

#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

namespace Vellotrix::Mobile {

// Each component clamped to -1..1.
engine::Vector2 ClampPerAxis(engine::Vector2 value);

// The anchored position that puts the knob `screenOffset` pixels from its home in the parent, in the
// parent's own units (equal to pixels when nothing above is scaled).
engine::Vector2 KnobPositionFor(const engine::RectTransform& knobParent, engine::Vector2 screenOffset);

}  // namespace Vellotrix::Mobile
