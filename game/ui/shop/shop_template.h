#pragma once
// The shop's template (class "ShopUI") and its card template ("ShopItemUI"). Register them before
// the screen registry is created.
//
// Paths below the shop's object: Panel/Tabs/SkinTab, Panel/Tabs/PetTab, Panel/Tabs/WingTab,
// Panel/Cards (the cards, each with its Icon, Price and Locked parts), Panel/Preview (the area
// the preview camera draws into, and where drags turn the model), Panel/Money,
// Panel/CashButton, Panel/AdButton, Panel/EquipButton, Panel/CloseButton; PreviewRig/Model is
// the preview's parent and PreviewRig/Camera its camera.

#include <string_view>

namespace engine {
class Engine;
}

namespace Game01::Scripts::UI::Shop {

inline constexpr std::string_view kCardTemplate = "ShopItemUI";

void RegisterShopTemplates(engine::Engine& engine);

}  // namespace Game01::Scripts::UI::Shop
