/*
 * Raises the press event straight from pointer-down, dropping any button but the left one.
 */
#include "game/ui/hud/hud_press_button.h"

namespace Game01::Scripts::UI::InGame {

void HudPressButton::OnPointerDown(const engine::PointerEventData& event) {
    if (event.button != engine::PointerButton::Left) return;
    onPress_.Invoke();
}

}  // namespace Game01::Scripts::UI::InGame
