/*
 * Turns a screen size into a scale factor through base-2 logarithms, after checking that the sizes
 * are finite and above 0.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Usable(float value) { return std::isfinite(value) && value > 0.0f; }
}  // namespace

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    // The logarithms need ratios above 0, so unusable settings also give 1.
    if (!Usable(screenSize.x) || !Usable(screenSize.y) || !Problem().empty()) return 1.0f;
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // 2560x2880 over 1280x720 gives logarithms 1 and 2; a match of 0.5 blends them to 1.5, a
    // factor of about 2.83.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

std::string CanvasScaler::Problem() const {
    if (!Usable(referenceResolution.x) || !Usable(referenceResolution.y))
        return "the reference resolution must be finite and above 0";
    if (!std::isfinite(matchWidthOrHeight) || matchWidthOrHeight < 0.0f || matchWidthOrHeight > 1.0f)
        return "the width-or-height match must lie in 0..1";
    return {};
}

}  // namespace engine
