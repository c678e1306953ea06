#pragma once
// Small layout helpers the game's UI objects share.

#include "engine/kernel/game_object.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Game01::Scripts::UI {

// The screens are laid out in units of a 1280 x 720 window and scale with the window's width:
// from 800 x 600 to 2560 x 1440 the same layout fits, taller windows getting more room between
// the top and bottom rows (whose anchors keep them at their edges).
inline constexpr engine::CanvasScaler kScreenScaler{{1280.0f, 720.0f}, 0.0f};

// The object's rectangle, added when it has none, covering its parent's rectangle exactly.
inline engine::RectTransform& StretchToParent(engine::GameObject& object) {
    engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return *rect;
}

// The object's rectangle, added when it has none, of `size` with its centre at `offset` from the
// point `anchor` of the parent's rectangle (fractions of it).
inline engine::RectTransform& PlaceInParent(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 offset,
                                            engine::Vector2 size) {
    engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return *rect;
}

}  // namespace Game01::Scripts::UI
