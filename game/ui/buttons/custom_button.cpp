/*
 * Supplies the feedback hooks that the shared click handling calls, each writing one log line and
 * nothing else.
 */
#include "game/ui/buttons/custom_button.h"

#include "engine/kernel/log.h"

namespace CustomBtn::Scripts {

void CustomButton::Popup() { engine::log::Info("RedFlag PopUp!"); }

void CustomButton::PressDown() { engine::log::Info("RedFlag PressDown!"); }

void CustomButton::PlayClickSound() { engine::log::Info("RedFlag HasSound!"); }

}  // namespace CustomBtn::Scripts
