#pragma once
// A horizontal slider with a value from 0 (left) to 1 (right). Pressing or dragging with the left
// button sets the value from where the pointer is across the slider's rectangle. Its fill image,
// when set, fills as far as the value.

#include "engine/kernel/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    explicit Slider(GameObject& owner) : Selectable(owner) {}

    float value() const { return value_; }
    // Clamped to 0..1; raises onValueChanged when the value changes. Not a number: refused with a
    // warning.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void SetFill(Image* fill);
    Image* fill() const { return fill_.get(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void FollowPointer(const PointerEventData& event);
    void ShowFill() const;

    float value_ = 0.0f;
    UiEvent<float> onValueChanged_;
    Handle<Image> fill_;
};

}  // namespace engine
