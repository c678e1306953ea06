#pragma once
// The developer panel, a modal screen the HUD's developer button opens: a number field and two
// buttons, one that grants the typed gold (see gold_grant.h: a 32-bit amount, never negative) and
// one that publishes "HideUI", which hides the HUD, or brings it back the next time.
//
// Paths of its parts below the screen's object, for pointer drivers and scenario scripts:
//   Panel/MoneyField, Panel/GrantButton, Panel/HideButton, Panel/CloseButton.

#include <string_view>

#include "engine/kernel/handle.h"
#include "engine/ui/input_field.h"
#include "game/ui/screen_ui.h"

namespace engine {
class Engine;
}

namespace Game01::Scripts::UI::Cheat {

class CheatUI final : public ScreenUIOf<CheatUI, "CheatUI"> {
public:
    using ScreenUIOf::ScreenUIOf;

    engine::Handle<engine::InputField> moneyText;

    void GrantMoney();
    void HideUI();
};

namespace CheatPaths {
inline constexpr std::string_view kMoneyField = "Panel/MoneyField";
inline constexpr std::string_view kGrantButton = "Panel/GrantButton";
inline constexpr std::string_view kHideButton = "Panel/HideButton";
inline constexpr std::string_view kCloseButton = "Panel/CloseButton";
}  // namespace CheatPaths

// Registers the screen's template under "CheatUI", the class its screen asset names; before the
// screen registry is created.
void RegisterCheatUITemplate(engine::Engine& engine);

}  // namespace Game01::Scripts::UI::Cheat
