/*
 * Rebuilds a card's icon as a small picture of flat rectangles, with one drawing routine per kind
 * of item. DrawItemIcon empties the icon, tints it and then lets the variant's alternative choose
 * the routine, which looks up the model's colours by the item's name and adds the parts as
 * children. Parts added later lie over earlier ones, so the order of the calls is part of the
 * picture.
 */
#include "game/ui/shop/item_icon.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/overloaded.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "game/gameplay/player/cosmetics/cosmetic_models.h"
#include "game/gameplay/player/cosmetics/holder_children.h"
#include "game/ui/picture_part.h"

namespace Game01::Scripts::UI::Shop {

namespace {

using engine::Color;

constexpr Color kBackdrop{0.85f, 0.88f, 0.95f, 1.0f};
// As the character's own body: its skin and its shoes.
constexpr Color kSkinTone{0.96f, 0.78f, 0.62f, 1.0f};
constexpr Color kShoes{0.30f, 0.18f, 0.10f, 1.0f};
constexpr Color kEyes{0.05f, 0.05f, 0.08f, 1.0f};
constexpr Color kBack{0.25f, 0.27f, 0.38f, 1.0f};

// The parts meet edge to edge: the body spans y -7 to 21, the head starts at 21 and the legs reach
// up to -7. The figure runs from -41 to 41, which fits the card's 96-unit icon; moving one part
// means moving its neighbours.
void DrawSkin(engine::GameObject& icon, const Scriptable::SkinSO& skin) {
    const Player::SkinColours colours = Player::SkinColoursOf(skin.name);
    AddPicturePart(icon, "Head", {0.0f, 31.0f}, {20.0f, 20.0f}, kSkinTone);
    AddPicturePart(icon, "Body", {0.0f, 7.0f}, {30.0f, 28.0f}, colours.shirt);
    AddPicturePart(icon, "ArmLeft", {-20.0f, 8.0f}, {8.0f, 26.0f}, colours.shirt);
    AddPicturePart(icon, "ArmRight", {20.0f, 8.0f}, {8.0f, 26.0f}, colours.shirt);
    AddPicturePart(icon, "HandLeft", {-20.0f, -8.0f}, {8.0f, 6.0f}, kSkinTone);
    AddPicturePart(icon, "HandRight", {20.0f, -8.0f}, {8.0f, 6.0f}, kSkinTone);
    AddPicturePart(icon, "LegLeft", {-8.0f, -21.0f}, {12.0f, 28.0f}, colours.trousers);
    AddPicturePart(icon, "LegRight", {8.0f, -21.0f}, {12.0f, 28.0f}, colours.trousers);
    AddPicturePart(icon, "ShoeLeft", {-8.0f, -38.0f}, {14.0f, 6.0f}, kShoes);
    AddPicturePart(icon, "ShoeRight", {8.0f, -38.0f}, {14.0f, 6.0f}, kShoes);
}

// The ears start at y 13 and the body ends at 14, so they overlap by one unit and show no gap. The
// eyes are a single bar, added last to lie on the body.
void DrawPet(engine::GameObject& icon, const Scriptable::PetSO& pet) {
    const Color colour = Player::PetColourOf(pet.name);
    AddPicturePart(icon, "EarLeft", {-15.0f, 20.0f}, {12.0f, 14.0f}, colour);
    AddPicturePart(icon, "EarRight", {15.0f, 20.0f}, {12.0f, 14.0f}, colour);
    AddPicturePart(icon, "Body", {0.0f, -6.0f}, {48.0f, 40.0f}, colour);
    AddPicturePart(icon, "Eyes", {0.0f, 0.0f}, {26.0f, 5.0f}, kEyes);
}

// A vane's inner edge, 24 - 17 = 7, touches the 14-wide back, and vane and tip share the outer
// edge at 41.
void DrawWing(engine::GameObject& icon, const Scriptable::WingSO& wing) {
    const Color colour = Player::WingColourOf(wing.name);
    AddPicturePart(icon, "VaneLeft", {-24.0f, 10.0f}, {34.0f, 22.0f}, colour);
    AddPicturePart(icon, "VaneLeftTip", {-30.0f, -8.0f}, {22.0f, 14.0f}, colour);
    AddPicturePart(icon, "VaneRight", {24.0f, 10.0f}, {34.0f, 22.0f}, colour);
    AddPicturePart(icon, "VaneRightTip", {30.0f, -8.0f}, {22.0f, 14.0f}, colour);
    AddPicturePart(icon, "Back", {0.0f, -2.0f}, {14.0f, 44.0f}, kBack);
}

}  // namespace

void DrawItemIcon(engine::GameObject& icon, const ShopItem& item) {
    // Cleared first, so drawing on the same icon again does not pile up parts.
    Player::ClearChildren(icon);
    if (engine::Image* backdrop = icon.GetComponent<engine::Image>()) backdrop->SetColor(kBackdrop);
    std::visit(engine::Overloaded{[](std::monostate) {},
                     [&](const Scriptable::SkinRef& skin) {
                         // A null reference draws nothing, which leaves the backdrop alone.
                         if (skin) DrawSkin(icon, *skin);
                     },
                     [&](const Scriptable::PetRef& pet) {
                         if (pet) DrawPet(icon, *pet);
                     },
                     [&](const Scriptable::WingRef& wing) {
                         if (wing) DrawWing(icon, *wing);
                     }},
               item);
}

}  // namespace Game01::Scripts::UI::Shop
