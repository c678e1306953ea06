#pragma once
// The HUD's screen template, registered under the class name "InGameUI" that its screen asset
// names. Register it before the screen registry is created:
//
//   RegisterInGameUITemplate(engine);
//   engine.Instantiate(MasterUI::TemplateName);
//
// Paths of its parts below the screen's object (for pointer drivers and scenario scripts):
//   MobileLayout/MoveStick, MobileLayout/InteractButton, MobileLayout/JumpButton,
//   MobileLayout/AttackButton, MobileLayout/GrabButton, TagInteract, GoldPanel/GoldText, MenuButtons/ShopButton,
//   MenuButtons/CollectionButton, MenuButtons/SettingButton, MenuButtons/OfferButton,
//   MenuButtons/RebirthButton, MenuButtons/CheatButton, Tutorial.

#include <string_view>

namespace engine {
class Engine;
}

namespace Game01::Scripts::UI::InGame {

namespace HudPaths {
inline constexpr std::string_view kMobileLayout = "MobileLayout";
inline constexpr std::string_view kMoveStick = "MobileLayout/MoveStick";
inline constexpr std::string_view kInteractButton = "MobileLayout/InteractButton";
inline constexpr std::string_view kJumpButton = "MobileLayout/JumpButton";
inline constexpr std::string_view kAttackButton = "MobileLayout/AttackButton";
inline constexpr std::string_view kGrabButton = "MobileLayout/GrabButton";
inline constexpr std::string_view kTag = "TagInteract";
inline constexpr std::string_view kGoldPanel = "GoldPanel";
inline constexpr std::string_view kGoldText = "GoldPanel/GoldText";
inline constexpr std::string_view kMenuButtons = "MenuButtons";
inline constexpr std::string_view kShopButton = "MenuButtons/ShopButton";
inline constexpr std::string_view kCollectionButton = "MenuButtons/CollectionButton";
inline constexpr std::string_view kSettingButton = "MenuButtons/SettingButton";
inline constexpr std::string_view kOfferButton = "MenuButtons/OfferButton";
inline constexpr std::string_view kRebirthButton = "MenuButtons/RebirthButton";
inline constexpr std::string_view kCheatButton = "MenuButtons/CheatButton";
inline constexpr std::string_view kTutorial = "Tutorial";
}  // namespace HudPaths

// The sprite ids of the tag's icons, in the order of the kinds Buy, Sell, Steal.
inline constexpr std::string_view kBuyIcon = "hud_icon_buy";
inline constexpr std::string_view kSellIcon = "hud_icon_sell";
inline constexpr std::string_view kStealIcon = "hud_icon_steal";

void RegisterInGameUITemplate(engine::Engine& engine);

}  // namespace Game01::Scripts::UI::InGame
