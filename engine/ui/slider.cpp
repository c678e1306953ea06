/*
 * Converts pointer positions into a clamped value and keeps the fill image in step. Presses and
 * drags both go through FollowPointer to SetValue, which wraps the silent setter with a
 * notification.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/ui_settings.h"

namespace engine {

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping, so SetValue(3) on a slider already at 1 raises nothing, and neither
    // does a refused NaN.
    if (value_ != before) onValueChanged_.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    if (std::isnan(value)) {
        log::Warning("Slider '" + gameObject().name() + "': value is not a number and was ignored");
        return;
    }
    value_ = math::Clamp01(value);
    ShowFill();
}

void Slider::SetFill(Image* fill) {
    fill_ = MakeHandle(fill);
    ShowFill();
}

void Slider::ShowFill() const {
    if (Image* image = fill_.get()) image->SetFillAmount(value_);
}

void Slider::FollowPointer(const PointerEventData& event) {
    if (event.button != PointerButton::Left || !IsInteractable()) return;
    const UiRect area = GeometryOf(gameObject(), UiSettingsOf(engine()).screenSize).screenRect();
    if (area.width <= 0.0f) return;
    // On an area starting at 100 and 400 wide, x = 200 gives 0.25; positions beyond either end are
    // clamped by the setter.
    SetValue((event.position.x - area.x) / area.width);
}

void Slider::OnPointerDown(const PointerEventData& event) { FollowPointer(event); }

void Slider::OnDrag(const PointerEventData& event) { FollowPointer(event); }

}  // namespace engine
