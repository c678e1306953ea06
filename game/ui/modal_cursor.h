#pragma once
// While a modal screen is open, a captured cursor is freed and shown, so the mouse reaches the
// screen (its buttons, the shop's turning preview) instead of turning the camera behind it, and a
// drag that starts on the screen stays with the screen. Once no modal screen is open the cursor
// gets back the capture and visibility it had. A cursor captured again while a modal screen is
// open (the desktop's cursor key) is freed again, and captured once the screens are closed.

#include <optional>

namespace engine {
class InputModule;
}

namespace Game01::Scripts::UI {

class ModalCursor {
public:
    // Call after every change of the open screens and once a frame; null input does nothing.
    void Follow(engine::InputModule* input, bool modalOpen);
    // True while a capture is held back, to be given back when the modal screens close.
    bool holding() const { return held_.has_value(); }

private:
    struct Held {
        bool locked = false;
        bool visible = true;
    };
    std::optional<Held> held_;
};

}  // namespace Game01::Scripts::UI
