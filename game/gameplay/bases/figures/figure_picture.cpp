/*
 * Builds a figure's picture from three rectangles placed under an icon. The earlier children are
 * switched off and destroyed, the icon stops drawing itself, and body, head and eyes are added,
 * with the icon's tint multiplied into each colour.
 */
#include "game/gameplay/bases/figures/figure_picture.h"

#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "game/gameplay/bases/figures/rarity_colors.h"
#include "game/ui/picture_part.h"

namespace Game01::Scripts::Figure {

namespace {

using engine::Color;

constexpr Color kEyes{0.05f, 0.05f, 0.08f, 1.0f};

// Alpha is multiplied too, so a black tint of {0, 0, 0, 1} blackens a part but keeps it opaque.
Color Tinted(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace

void DrawFigurePicture(engine::Image& icon, const Scriptable::FigureSO& figure) {
    engine::GameObject& holder = icon.gameObject();
    // The last picture goes at the end of the frame; switched off now, it is not drawn meanwhile.
    const std::vector<engine::Transform*> old = holder.transform().children();
    for (engine::Transform* child : old) {
        child->gameObject().SetActive(false);
        holder.engine().Destroy(child->gameObject());
    }
    // This leaves the icon's colour untouched, so the tint can still be read below and on a later
    // redraw.
    icon.SetEnabled(false);
    const Color tint = icon.color();
    const Color body = Tinted(ColorOfRarity(DefaultRarityColors(), figure.rarity), tint);
    UI::AddPicturePart(holder, "Body", {0.0f, -14.0f}, {44.0f, 44.0f}, body);
    UI::AddPicturePart(holder, "Head", {0.0f, 20.0f}, {32.0f, 30.0f}, body);
    UI::AddPicturePart(holder, "Eyes", {0.0f, 22.0f}, {18.0f, 5.0f}, Tinted(kEyes, tint));
}

}  // namespace Game01::Scripts::Figure
