/*
 * Validates the scale factor, finds whether a canvas sits above this one, and converts the screen
 * size to canvas units.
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
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
    return true;
}

// A 1920 pixel wide screen at factor 2 gives 960 units; the setter's check rules out dividing by
// zero.
Vector2 Canvas::size() const { return UiSettingsOf(engine()).screenSize / scaleFactor_; }

}  // namespace engine
