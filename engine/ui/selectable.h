#pragma once
// Base of the controls a player presses (buttons, toggles, sliders, input fields): they take
// pointer input only while interactable themselves and under no canvas group that says otherwise.

#include "engine/kernel/component.h"

namespace engine {

class Selectable : public Component {
public:
    explicit Selectable(GameObject& owner) : Component(owner) {}

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag, active and enabled, and every enabled canvas group above allowing it.
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

}  // namespace engine
