#pragma once
// An action button of the HUD (interact, jump, attack): it acts the moment the finger comes down,
// as a game control should, rather than on release like the menu buttons. Only the primary
// button or a touch presses it. It needs a graphic on its object (or a child) for the pointer to
// hit.
//
//   object.AddComponent<HudPressButton>().onPress().AddListener([&hud] { hud.Jump(); });

#include "engine/kernel/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace Game01::Scripts::UI::InGame {

class HudPressButton final : public engine::Component, public engine::IPointerDownHandler {
public:
    explicit HudPressButton(engine::GameObject& owner) : engine::Component(owner) {}

    engine::UiEvent<>& onPress() { return onPress_; }

    void OnPointerDown(const engine::PointerEventData& event) override;

private:
    engine::UiEvent<> onPress_;
};

}  // namespace Game01::Scripts::UI::InGame
