#pragma once
// The bases reach the screens they open or read (the HUD, the lock offer, the no-internet screen)
// by their class names, so they need no screen's header and a screen the game does not register
// is no build error. Without a registry nothing happens; a name the registry does not know gets
// the registry's own line.

#include <string_view>

namespace Game01::Scripts::UI {
class ScreenUI;
}

namespace Game01::Scripts::Warehouse {

// The registered screen whose class (or a class it derives from) has that short name; null when
// there is no registry or no such screen. Writes nothing.
UI::ScreenUI* FindScreenByName(std::string_view screenName);

// Shows the screen of that short name through the registry.
void ShowScreenByName(std::string_view screenName);

}  // namespace Game01::Scripts::Warehouse
