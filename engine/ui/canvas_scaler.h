#pragma once
// Scaling a canvas with the screen, for layouts made at one reference resolution: the canvas
// keeps the reference width when `matchWidthOrHeight` is 0, the reference height when it is 1,
// and between the two a blend of their logarithms (so 0.5 on a screen twice as wide and equally
// tall scales by the square root of two). Edge elements stay at their edges through their
// anchors; the canvas only grows or shrinks in the other direction.

#include <string>

#include "engine/math/vector.h"

namespace engine {

struct CanvasScaler {
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;  // 0..1

    // The canvas's scale factor on a screen of `screenSize` pixels; 1 for a degenerate screen.
    float ScaleFactor(Vector2 screenSize) const;
    // Empty when usable, else why not (a reference that is not finite and above 0, a match
    // outside 0..1).
    std::string Problem() const;
};

}  // namespace engine
