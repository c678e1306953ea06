#pragma once
// Small builders the template's screens and dialogs share, in units of the screen manager's
// 1280 x 720 canvas: a named child, a panel, a label that lets presses through, and a button with
// a centred caption that calls an action on a click (mouse or touch).

#include <functional>
#include <string>
#include <utility>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_layout.h"

namespace MainGame::UI::Parts {

inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};

inline engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return parent.engine().CreateGameObject(name, &parent.transform());
}

// A coloured rectangle of `size` at `offset` from the point `anchor` of the parent.
inline engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                 engine::Vector2 offset, engine::Vector2 size, engine::Color color) {
    engine::GameObject& object = Child(parent, name);
    Game01::Scripts::UI::PlaceInParent(object, anchor, offset, size);
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return object;
}

inline engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 offset,
                           engine::Vector2 size, const std::string& text, float fontSize,
                           engine::Color color = engine::Color::White()) {
    engine::GameObject& object = Child(parent, name);
    Game01::Scripts::UI::PlaceInParent(object, anchor, offset, size);
    engine::Text& content = object.AddComponent<engine::Text>();
    content.SetText(text);
    content.SetFontSize(fontSize);
    content.SetColor(color);
    content.SetAlignment(engine::TextAlignment::MiddleCenter);
    content.SetRaycastTarget(false);
    return content;
}

inline engine::GameObject& Button(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                  engine::Vector2 offset, engine::Vector2 size, engine::Color color, const std::string& caption,
                                  std::function<void()> action, float fontSize = 28.0f) {
    engine::GameObject& object = Child(parent, name);
    Game01::Scripts::UI::PlaceInParent(object, anchor, offset, size);
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(true);
    engine::GameObject& label = Child(object, "Label");
    Game01::Scripts::UI::StretchToParent(label);
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetText(caption);
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    text.SetRaycastTarget(false);
    object.AddComponent<engine::Button>().onClick().AddListener(std::move(action));
    return object;
}

// A click handler that calls `operation` on `screen` while it lives.
template <class Screen>
std::function<void()> On(Screen& screen, void (Screen::*operation)()) {
    return [handle = engine::MakeHandle(screen), operation] {
        if (Screen* live = handle.get()) (live->*operation)();
    };
}

}  // namespace MainGame::UI::Parts
