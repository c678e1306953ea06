/*
 * Tracks the held state from left presses and routes left clicks and clicks from code through one
 * interactable check.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerDown(const PointerEventData& event) {
    if (event.button == PointerButton::Left && IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(const PointerEventData& event) {
    // Clears even when not interactable, so the held state cannot stick.
    if (event.button == PointerButton::Left) pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData& event) {
    if (event.button == PointerButton::Left) Click();
}

}  // namespace engine
