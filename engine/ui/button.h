#pragma once
// A button: a left click raises onClick while the button is interactable.

#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button final : public Selectable,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    explicit Button(GameObject& owner) : Selectable(owner) {}

    UiEvent<>& onClick() { return onClick_; }
    // Held down by the left button or a touch.
    bool pressed() const { return pressed_; }
    // A click from code (keyboard, scripts), with the same rules as a left click.
    void Click();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override { pressed_ = false; }

private:
    UiEvent<> onClick_;
    bool pressed_ = false;
};

}  // namespace engine
