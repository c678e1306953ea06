#pragma once
// Drives the UI by hand, headless: presses, clicks and drags at screen points or at elements
// found by path ("Canvas/Shop/BuyButton"), each step followed by one engine frame so that the
// input step dispatches it. Tests and the headless runner's scenarios use it.
//
//   PointerDriver driver(engine, ui);
//   driver.ClickPath("Canvas/Shop/BuyButton");          // down and up in one frame
//   driver.Drag("Canvas/Hud/Stick", {50, 0}, 5);        // down, five moves, up: seven frames

#include <optional>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Engine;
class UiModule;

class PointerDriver {
public:
    PointerDriver(Engine& engine, UiModule& ui, int pointerId = 0, double frameSeconds = 1.0 / 60.0);

    // The screen centre of the active element at that path; nothing, with an error line, when
    // there is none.
    std::optional<Vector2> CenterOf(std::string_view path) const;
    // Whether a press at the element's centre would reach it (or one of its children), rather than
    // something on top of it or nothing.
    bool Reaches(std::string_view path) const;

    // Press and release at the element's centre in one frame. Returns whether the press reached
    // the element; a covered element is still clicked through, as a finger would.
    bool ClickPath(std::string_view path, PointerButton button = PointerButton::Left);
    void ClickAt(Vector2 position, PointerButton button = PointerButton::Left);
    // Press, `steps` moves along `delta` (one frame each), release. The path form starts at the
    // element's centre and returns whether the press reached it.
    bool Drag(std::string_view path, Vector2 delta, int steps = 5);
    void Drag(Vector2 from, Vector2 delta, int steps = 5);

    // Single steps, one frame each, for holds and hovers.
    void Press(Vector2 position, PointerButton button = PointerButton::Left);
    void MoveTo(Vector2 position);
    void Release(PointerButton button = PointerButton::Left);
    void Frame();

    Vector2 position() const { return position_; }

private:
    Engine* engine_;
    UiModule* ui_;
    int pointerId_;
    double frameSeconds_;
    Vector2 position_;
};

}  // namespace engine
