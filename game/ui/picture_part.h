#pragma once
// The pictures the UI draws without sprites (shop items, figures) are built of plain coloured
// rectangles laid out around the picture's centre.

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/image.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI {

// One rectangle of a picture: a child of `picture` with its centre `centre` from the picture's
// centre, its size and its colour; it takes no pointer presses, so the card under it still does.
inline void AddPicturePart(engine::GameObject& picture, const std::string& name, engine::Vector2 centre,
                           engine::Vector2 size, engine::Color color) {
    engine::GameObject& part = picture.engine().CreateGameObject(name, &picture.transform());
    PlaceInParent(part, {0.5f, 0.5f}, centre, size);
    engine::Image& image = part.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
}

}  // namespace Game01::Scripts::UI
