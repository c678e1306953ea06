#pragma once
// An on/off switch: a left click flips it. Its checkmark graphic, when set, is shown only while on.

#include "engine/kernel/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    explicit Toggle(GameObject& owner) : Selectable(owner) {}

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    void SetCheckmark(Graphic* checkmark);
    Graphic* checkmark() const { return checkmark_.get(); }

    void OnPointerClick(const PointerEventData& event) override;

private:
    void ShowCheckmark() const;

    bool isOn_ = false;
    UiEvent<bool> onValueChanged_;
    Handle<Graphic> checkmark_;
};

}  // namespace engine
