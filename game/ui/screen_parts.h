#pragma once
// Small builders the screen templates share: a named child, a label that never takes the pointer,
// and a coloured button with a centred caption that calls an action when clicked.

#include <functional>
#include <string>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/buttons/master_button.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI::Parts {

inline engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return parent.engine().CreateGameObject(name, &parent.transform());
}

// A centred text on `object` that lets presses through to what lies below.
inline engine::Text& AddText(engine::GameObject& object, const std::string& text, float size,
                             engine::Color color = engine::Color::White()) {
    engine::Text& content = object.AddComponent<engine::Text>();
    content.SetText(text);
    content.SetFontSize(size);
    content.SetColor(color);
    content.SetAlignment(engine::TextAlignment::MiddleCenter);
    content.SetRaycastTarget(false);
    return content;
}

// A button of `size` at `offset` from the point `anchor` of its parent.
inline engine::GameObject& Button(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                  engine::Vector2 offset, engine::Vector2 size, engine::Color color,
                                  const std::string& caption, std::function<void()> action, float fontSize = 28.0f) {
    engine::GameObject& object = Child(parent, name);
    PlaceInParent(object, anchor, offset, size);
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(true);
    engine::GameObject& label = Child(object, "Label");
    StretchToParent(label);
    AddText(label, caption, fontSize);
    object.AddComponent<Tool::MasterButton>().OnClick().AddListener(std::move(action));
    return object;
}

}  // namespace Game01::Scripts::UI::Parts
