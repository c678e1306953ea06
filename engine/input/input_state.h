#pragma once
// Keys, mouse and touches as one frame sees them. Each frame starts with BeginFrame, then takes
// the platform's events in order. A key (or button, or touch) pressed and released between two
// frames still reads pressed for one frame: its release is held over to the next frame, so a
// quick tap is never missed by code that reads "held" or "pressed this frame".
//
// The mouse's left button also acts as touch 0 (unless switched off), so touch code works with a
// mouse; real touches keep their own finger ids.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/input_events.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

inline constexpr int kMouseTouchId = 0;

class InputState {
public:
    void BeginFrame();
    void Apply(const InputEvent& event);

    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    bool GetMouseButton(MouseButton button) const { return buttons_[Index(button)].held; }
    bool GetMouseButtonDown(MouseButton button) const { return buttons_[Index(button)].down; }
    bool GetMouseButtonUp(MouseButton button) const { return buttons_[Index(button)].up; }
    bool anyKeyDown() const;

    Vector2 mousePosition() const { return mousePosition_; }
    // Movement this frame, from positions or from locked-cursor motion.
    Vector2 mouseDelta() const { return mouseDelta_; }
    float mouseScroll() const { return mouseScroll_; }

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    void SetMouseActsAsTouch(bool acts) { mouseActsAsTouch_ = acts; }
    bool mouseActsAsTouch() const { return mouseActsAsTouch_; }

private:
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }

    // Returns false when the release must wait for the next frame.
    static bool Press(Switch& s);
    static bool Release(Switch& s);
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position, TouchPhase phase, const InputEvent& event);
    Touch* MutableTouch(int fingerId);

    std::array<Switch, kKeyCount> keys_{};
    std::array<Switch, kMouseButtonCount> buttons_{};
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    float mouseScroll_ = 0.0f;
    std::vector<Touch> touches_;
    // Releases that came in the same frame as their press, applied at the next BeginFrame.
    std::vector<InputEvent> heldOver_;
    bool mouseActsAsTouch_ = true;
};

}  // namespace engine
