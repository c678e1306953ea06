/*
 * Keeps the on/off state, the checkmark and the change listeners in step; clicks go through the
 * same setter as code.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // State and checkmark change first, so listeners already see the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::SetCheckmark(Graphic* checkmark) {
    checkmark_ = MakeHandle(checkmark);
    ShowCheckmark();
}

void Toggle::ShowCheckmark() const {
    if (Graphic* mark = checkmark_.get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    if (event.button == PointerButton::Left && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
