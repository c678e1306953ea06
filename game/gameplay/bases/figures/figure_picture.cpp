#include "game/gameplay/bases/figures/figure_picture.h"

#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "game/gameplay/bases/figures/rarity_colors.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::Figure {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kEyes{0.05f, 0.05f, 0.08f, 1.0f};

Color Tinted(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

void Part(engine::GameObject& icon, const char* name, Vector2 centre, Vector2 size, Color color) {
    engine::GameObject& part = icon.engine().CreateGameObject(name, &icon.transform());
    UI::PlaceInParent(part, {0.5f, 0.5f}, centre, size);
    engine::Image& image = part.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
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
    icon.SetEnabled(false);
    const Color tint = icon.color();
    const Color body = Tinted(ColorOfRarity(DefaultRarityColors(), figure.rarity), tint);
    Part(holder, "Body", {0.0f, -14.0f}, {44.0f, 44.0f}, body);
    Part(holder, "Head", {0.0f, 20.0f}, {32.0f, 30.0f}, body);
    Part(holder, "Eyes", {0.0f, 22.0f}, {18.0f, 5.0f}, Tinted(kEyes, tint));
}

}  // namespace Game01::Scripts::Figure
