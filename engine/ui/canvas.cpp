/*
 * Picks a canvas's scale factor from a fixed value or a scaler, and derives its size from it. A
 * refused setter call changes nothing; an accepted one bumps the revision. The factor is worked
 * out at each call, so a new screen size takes effect without a new revision.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/ui_settings.h"

namespace engine {

void Canvas::SetScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) {
        log::Warning("Canvas '" + gameObject().name() + "': scale factor " + std::to_string(factor) +
                     " refused; it stays " + std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = factor;
    scaler_.reset();
    ++revision_;
}

void Canvas::SetScaler(const CanvasScaler& scaler) {
    if (const std::string problem = scaler.Problem(); !problem.empty()) {
        log::Warning("Canvas '" + gameObject().name() + "': scaler refused: " + problem);
        return;
    }
    scaler_ = scaler;
    ++revision_;
}

float Canvas::scaleFactor() const {
    return scaler_ ? scaler_->ScaleFactor(UiSettingsOf(engine()).screenSize) : scaleFactor_;
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
    return true;
}

// At factor 1.5 a 1920x1080 screen is 1280x720 units.
Vector2 Canvas::size() const { return UiSettingsOf(engine()).screenSize / scaleFactor(); }

}  // namespace engine
