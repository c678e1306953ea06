#pragma once
// The picture on a shop card, drawn from the item's own data in the colours of its model: a skin
// as a small standing figure in its shirt and trousers, a pet as its round body with ears and
// eyes, a wing as its two vanes spread behind a dark back. The picture is made of plain
// rectangles under the card's icon, which becomes the backdrop.

#include "engine/kernel/game_object.h"
#include "game/ui/shop/shop_ui.h"

namespace Game01::Scripts::UI::Shop {

// Replaces whatever picture `icon` holds with the item's; an empty item leaves only the backdrop.
void DrawItemIcon(engine::GameObject& icon, const ShopItem& item);

}  // namespace Game01::Scripts::UI::Shop
