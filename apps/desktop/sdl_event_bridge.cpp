/*
 * Passes SDL events one at a time to the input module and turns the window's state into the
 * engine's pause. Handle sorts the events: keys, mouse and touches go on at once, while a new size
 * and a close request are kept until the owner asks for them. Positions are worked out from the
 * stored window size, so SetWindowSize has to know the real size before mouse or touch events
 * arrive. The finger map lasts from press to release and decides which later touch events get
 * through.
 */
#include "apps/desktop/sdl_event_bridge.h"

#include <algorithm>
#include <utility>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"

namespace apps {

using engine::Key;

// Scancodes stand for a key's place on the keyboard, not its letter, so bindings keep their places
// on other layouts. The three ranges need Key to list A to Z, Alpha1 to Alpha9 and F1 to F12
// without gaps, in SDL's order: SDL_SCANCODE_C is 2 past A and becomes Key::A + 2.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        // SDL places 0 after 9, so it falls outside the range from 1 to 9 above.
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_GRAVE: return Key::BackQuote;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        // Keys without a counterpart give nothing, and Handle drops them.
        default: return std::nullopt;
    }
}

namespace {

std::optional<engine::MouseButton> ButtonFrom(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return engine::MouseButton::Left;
        case SDL_BUTTON_RIGHT: return engine::MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return engine::MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

void SdlEventBridge::SetWindowSize(int width, int height) {
    // A size with a zero or negative side is ignored and the last usable one stays, so positions
    // are never scaled by zero.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

// Reading empties the value, so each change is handed out once. Several changes between two calls
// leave only the latest size.
std::optional<engine::Vector2> SdlEventBridge::TakeResize() { return std::exchange(resized_, std::nullopt); }

engine::Vector2 SdlEventBridge::FromWindow(float x, float y) const {
    // SDL counts from the top-left corner; the engine from the bottom-left, at pixel centres.
    return {x + 0.5f, static_cast<float>(height_) - y - 0.5f};
}

void SdlEventBridge::UpdatePause() {
    // Only the window's own changes: an advert on screen also pauses the application, and a
    // window event while it shows must not resume the game under it.
    const bool paused = !focused_ || minimised_;
    // Compares with the window's own last state, so minimising a window that has already lost
    // focus changes nothing.
    if (paused == windowPaused_) return;
    windowPaused_ = paused;
    // Something else may already have put the engine in this state; then it is not told again.
    if (paused != engine_->applicationPaused()) engine_->SetApplicationPaused(paused);
}

// Gives a finger the same id from press to release. With ids 1 and 2 down, lifting the first frees
// 1, and the next new finger gets 1 while the other keeps 2.
int SdlEventBridge::FingerIdFor(SDL_FingerID finger) {
    if (const auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // The smallest id no finger down now has.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlEventBridge::Handle(const SDL_Event& event, bool gameTakesMouse, bool gameTakesKeys) {
    switch (event.type) {
        case SDL_QUIT:
            // Nothing in this class clears the flag, so a request is still there whenever the
            // owner looks.
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SetWindowSize(event.window.data1, event.window.data2);
                    // Read back from the stored size rather than the event, so a size that
                    // SetWindowSize refused reports the last usable one.
                    resized_ = engine::Vector2{static_cast<float>(width_), static_cast<float>(height_)};
                    break;
                case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                default: break;
            }
            UpdatePause();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats the key-down event while a key is held; dropping repeats leaves one
            // KeyDown for each press.
            if (event.key.repeat != 0 || !gameTakesKeys) break;
            const auto key = KeyFromScancode(event.key.keysym.scancode);
            if (!key) break;
            if (event.type == SDL_KEYDOWN) input_->KeyDown(*key);
            else input_->KeyUp(*key);
            break;
        }
        case SDL_TEXTINPUT:
            if (gameTakesKeys) input_->TypeText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Touches come as touches; SDL's mouse copies of them are left out.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !gameTakesMouse) break;
            // In relative mode SDL holds the pointer, so only the movement has meaning. Its y is
            // negated because SDL counts downwards and the engine upwards.
            if (SDL_GetRelativeMouseMode() == SDL_TRUE)
                input_->Report(engine::MouseMotionEvent{{static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)}});
            else input_->MouseMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const auto button = ButtonFrom(event.button.button);
            // Buttons other than left, right and middle have no engine counterpart and are
            // ignored.
            if (!button) break;
            const engine::Vector2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A release always goes through, so nothing stays held when the UI took the press.
            // A paused application (a full-screen advert is over it) takes no presses.
            if (event.type == SDL_MOUSEBUTTONDOWN && gameTakesMouse && !engine_->applicationPaused())
                input_->MouseButtonDown(*button, at);
            else if (event.type == SDL_MOUSEBUTTONUP) input_->MouseButtonUp(*button, at);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || !gameTakesMouse) break;
            // With a flipped direction SDL reports the wheel with opposite signs; multiplying by
            // -1 undoes it, so a flipped -1 arrives as 1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_->Report(engine::MouseWheelEvent{flip * static_cast<float>(event.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window from its top-left corner. In a
            // 1280 x 720 window (0.25, 0.25) becomes (320, 540).
            const engine::Vector2 at{event.tfinger.x * static_cast<float>(width_),
                                     (1.0f - event.tfinger.y) * static_cast<float>(height_)};
            // Leaving before FingerIdFor keeps this finger out of fingers_, which is what the next
            // test looks for. Moves and releases of a finger already down still pass during a
            // pause, so its touch can end.
            if (event.type == SDL_FINGERDOWN && engine_->applicationPaused()) break;
            // The rest of a touch whose press was kept out stays out too.
            if (event.type != SDL_FINGERDOWN && !fingers_.contains(event.tfinger.fingerId)) break;
            const int id = FingerIdFor(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) input_->TouchDown(id, at);
            else if (event.type == SDL_FINGERMOTION) input_->TouchMove(id, at);
            else {
                input_->TouchUp(id, at);
                // Erased only after TouchUp has used the id; from here on a new finger may take
                // it.
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        default: break;
    }
}

}  // namespace apps
