/*
 * Holds the settings of a preview camera and refuses values outside their range, keeping the
 * previous one. The viewport is held by handle, so it is not owned and may disappear first.
 */
#include "engine/ui/preview_camera.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_settings.h"

namespace engine {

PreviewCamera::PreviewCamera(GameObject& owner) : Component(owner), layer_(UiSettingsOf(owner.engine()).modelPreviewLayer) {}

void PreviewCamera::SetLayer(int layer) {
    // cullingMask shifts a 32-bit 1 by this number, and a shift below 0 or above 31 is undefined.
    if (layer < 0 || layer > 31) {
        log::Warning("PreviewCamera '" + gameObject().name() + "': layer " + std::to_string(layer) +
                     " is outside 0..31 and was refused");
        return;
    }
    layer_ = layer;
}

void PreviewCamera::SetViewport(RectTransform* viewport) { viewport_ = MakeHandle(viewport); }

std::optional<UiRect> PreviewCamera::screenRect() const {
    const RectTransform* area = viewport_.get();
    if (area == nullptr) return std::nullopt;
    return area->screenRect();
}

void PreviewCamera::SetFieldOfView(float degrees) {
    // NaN fails both range comparisons and would slip through, hence the separate finite test.
    if (!std::isfinite(degrees) || degrees <= 0.0f || degrees >= 180.0f) {
        log::Warning("PreviewCamera '" + gameObject().name() + "': field of view " + std::to_string(degrees) +
                     " refused; it stays " + std::to_string(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

}  // namespace engine
