#pragma once
// What the platform reports between two frames, in the order it happened. Positions are screen
// pixels from the bottom-left corner, y up. The desktop program turns SDL's events into these;
// tests inject them directly.

#include <string>
#include <variant>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

struct KeyDownEvent {
    Key key;
};
struct KeyUpEvent {
    Key key;
};
struct MouseMoveEvent {
    Vector2 position;
};
// Movement without a position, while the cursor is locked.
struct MouseMotionEvent {
    Vector2 delta;
};
struct MouseButtonDownEvent {
    MouseButton button;
    Vector2 position;
};
struct MouseButtonUpEvent {
    MouseButton button;
    Vector2 position;
};
struct MouseWheelEvent {
    float amount;  // up is positive
};
struct TouchDownEvent {
    int fingerId;
    Vector2 position;
};
struct TouchMoveEvent {
    int fingerId;
    Vector2 position;
};
struct TouchUpEvent {
    int fingerId;
    Vector2 position;
};
struct TouchCancelEvent {
    int fingerId;
};
struct TextEvent {
    std::string text;
};
// Focus went elsewhere: whatever is held is let go.
struct ReleaseAllEvent {};

using InputEvent = std::variant<KeyDownEvent, KeyUpEvent, MouseMoveEvent, MouseMotionEvent, MouseButtonDownEvent,
                                MouseButtonUpEvent, MouseWheelEvent, TouchDownEvent, TouchMoveEvent, TouchUpEvent,
                                TouchCancelEvent, TextEvent, ReleaseAllEvent>;

}  // namespace engine
