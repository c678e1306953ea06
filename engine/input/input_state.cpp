/*
 * Keeps the held, down and up flags of keys and mouse buttons, the mouse position and movement,
 * and the list of touches. BeginFrame wipes what belongs to one frame, and Apply then changes the
 * state event by event. heldOver_ ties frames together: a release that Apply cannot take yet is
 * stored there and replayed by the next BeginFrame.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <utility>

#include "engine/kernel/overloaded.h"

namespace engine {

// down is raised only on the change from not held to held, so a repeated press of a held key is
// not a new one.
bool InputState::Press(Switch& s) {
    if (!s.held) s.down = true;
    s.held = true;
    return true;
}

// For a tap within one frame, the first frame reads held and down; the next clears down, replays
// the release and reads up, no longer held. Releasing something not held is accepted without
// raising up.
bool InputState::Release(Switch& s) {
    if (!s.held) return true;
    if (s.down) return false;  // pressed this very frame: let it be seen held once
    s.held = false;
    s.up = true;
    return true;
}

void InputState::BeginFrame() {
    // Clearing down has to precede the replay below, or Release would take the press for a new one
    // and put the release off again.
    for (Switch& s : keys_) s.down = s.up = false;
    for (Switch& s : buttons_) s.down = s.up = false;
    mouseDelta_ = {};
    mouseScroll_ = 0.0f;
    // Finished touches are removed here rather than when they end, so their last phase can be read
    // for one frame.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches_) {
        // Also lets a held-over touch end go through: TouchEnd puts off any touch still in Began.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    // heldOver_ is emptied before the replay because Apply may append to it, which would upset a
    // loop running over the member itself.
    const std::vector<InputEvent> pending = std::exchange(heldOver_, {});
    for (const InputEvent& event : pending) Apply(event);
}

// Counts mouse buttons as well as keys.
bool InputState::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Switch& s) { return s.down; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const Switch& s) { return s.down; });
}

const Touch* InputState::FindTouch(int fingerId) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// The pointer leads into touches_, so it must not be kept across a change to that list.
Touch* InputState::MutableTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void InputState::TouchDown(int fingerId, Vector2 position) {
    if (FindTouch(fingerId) != nullptr) {
        // A finger that never lifted: the new press is a move.
        TouchMove(fingerId, position);
        return;
    }
    touches_.push_back({fingerId, position, {}, TouchPhase::Began});
}

void InputState::TouchMove(int fingerId, Vector2 position) {
    Touch* touch = MutableTouch(fingerId);
    if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    // Adds up over the frame: moves from x 10 to 14 and then to 17 leave a delta of 7.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A finger that lands and moves in the same frame stays Began, so its start is not hidden by
    // the move.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
}

// event is what gets stored if the end must wait, so it has to describe the same end as the other
// arguments.
void InputState::TouchEnd(int fingerId, Vector2 position, TouchPhase phase, const InputEvent& event) {
    Touch* touch = MutableTouch(fingerId);
    if (touch == nullptr) return;
    if (touch->phase == TouchPhase::Began) {
        // Began this frame: it ends in the next one.
        heldOver_.push_back(event);
        return;
    }
    // A cancel comes with an empty position, which must not overwrite the last real one.
    if (phase == TouchPhase::Ended) {
        touch->deltaPosition += position - touch->position;
        touch->position = position;
    }
    touch->phase = phase;
}

void InputState::Apply(const InputEvent& event) {
    std::visit(Overloaded{
                   [&](const KeyDownEvent& e) { Press(keys_[Index(e.key)]); },
                   [&](const KeyUpEvent& e) {
                       if (!Release(keys_[Index(e.key)])) heldOver_.push_back(event);
                   },
                   [&](const MouseMoveEvent& e) {
                       mouseDelta_ += e.position - mousePosition_;
                       mousePosition_ = e.position;
                       if (mouseActsAsTouch_ && GetMouseButton(MouseButton::Left)) TouchMove(kMouseTouchId, e.position);
                   },
                   [&](const MouseMotionEvent& e) { mouseDelta_ += e.delta; },
                   [&](const MouseButtonDownEvent& e) {
                       // Sets the position without adding to mouseDelta_; only move and motion
                       // events count as movement.
                       mousePosition_ = e.position;
                       Press(buttons_[Index(e.button)]);
                       if (mouseActsAsTouch_ && e.button == MouseButton::Left) TouchDown(kMouseTouchId, e.position);
                   },
                   [&](const MouseButtonUpEvent& e) {
                       if (!Release(buttons_[Index(e.button)])) {
                           heldOver_.push_back(event);
                           // Leaves before the touch is handled, so the button and its touch both
                           // end when the event is replayed.
                           return;
                       }
                       mousePosition_ = e.position;
                       if (mouseActsAsTouch_ && e.button == MouseButton::Left)
                           TouchEnd(kMouseTouchId, e.position, TouchPhase::Ended, TouchUpEvent{kMouseTouchId, e.position});
                   },
                   [&](const MouseWheelEvent& e) { mouseScroll_ += e.amount; },
                   [&](const TouchDownEvent& e) { TouchDown(e.fingerId, e.position); },
                   [&](const TouchMoveEvent& e) { TouchMove(e.fingerId, e.position); },
                   [&](const TouchUpEvent& e) { TouchEnd(e.fingerId, e.position, TouchPhase::Ended, event); },
                   [&](const TouchCancelEvent& e) { TouchEnd(e.fingerId, {}, TouchPhase::Canceled, event); },
                   [&](const TextEvent&) {},
                   [&](const ReleaseAllEvent&) {
                       // Everything is let go through Apply, so something pressed in this same
                       // frame still reads held until the next one.
                       for (std::size_t i = 0; i < keys_.size(); ++i)
                           if (keys_[i].held) Apply(KeyUpEvent{static_cast<Key>(i)});
                       for (std::size_t i = 0; i < buttons_.size(); ++i)
                           if (buttons_[i].held) Apply(MouseButtonUpEvent{static_cast<MouseButton>(i), mousePosition_});
                       // The copy is taken after the buttons are released, so a mouse touch they
                       // have just ended is skipped, and Apply can change touches_ without
                       // affecting the loop.
                       for (const Touch& touch : std::vector<Touch>(touches_))
                           if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
                               Apply(TouchCancelEvent{touch.fingerId});
                   },
               },
               event);
}

}  // namespace engine
