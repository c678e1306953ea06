/*
 * Feeds an input state hand-written frames of events and checks what its getters report after each
 * one. Frame opens a frame and applies the events in order, so the expectations that follow a call
 * describe the frame just fed. A test keeps one state throughout, which makes the order of frames
 * matter: later expectations rest on keys, buttons and touches left by earlier frames.
 */
#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace engine {
namespace {

// One frame: its events in order.
void Frame(InputState& state, std::initializer_list<InputEvent> events = {}) {
    // The frame is opened before its events are applied, so they count towards this frame. An
    // empty list still advances the state, which the tests use to see edges and deltas expire.
    state.BeginFrame();
    for (const InputEvent& event : events) state.Apply(event);
}

// The three answers for one key, compared as a whole so that a wrong combination fails a single
// expectation.
struct Seen {
    bool held;
    bool down;
    bool up;
    bool operator==(const Seen&) const = default;
};

Seen KeySeen(const InputState& state, Key key) { return {state.GetKey(key), state.GetKeyDown(key), state.GetKeyUp(key)}; }

TEST(InputState, KeysReadDownForOneFrameHeldWhileDownAndUpForOneFrame) {
    InputState state;
    Frame(state, {KeyDownEvent{Key::Space}});
    EXPECT_EQ(KeySeen(state, Key::Space), (Seen{true, true, false}));
    EXPECT_TRUE(state.anyKeyDown());
    Frame(state, {KeyDownEvent{Key::Space}});  // key repeat changes nothing
    EXPECT_EQ(KeySeen(state, Key::Space), (Seen{true, false, false}));
    Frame(state, {KeyUpEvent{Key::Space}});
    EXPECT_EQ(KeySeen(state, Key::Space), (Seen{false, false, true}));
    Frame(state);
    EXPECT_EQ(KeySeen(state, Key::Space), (Seen{false, false, false}));
    Frame(state, {KeyUpEvent{Key::Space}});  // a stray release
    EXPECT_EQ(KeySeen(state, Key::Space), (Seen{false, false, false}));
}

TEST(InputState, ATapBetweenTwoFramesIsSeenDownThenUp) {
    InputState state;
    // Press and release share a frame, yet the key must read held and down first; the up edge is
    // put off to the following, empty frame.
    Frame(state, {KeyDownEvent{Key::E}, KeyUpEvent{Key::E}});
    EXPECT_EQ(KeySeen(state, Key::E), (Seen{true, true, false}));
    Frame(state);
    EXPECT_EQ(KeySeen(state, Key::E), (Seen{false, false, true}));

    Frame(state, {MouseButtonDownEvent{MouseButton::Right, {5, 5}}, MouseButtonUpEvent{MouseButton::Right, {5, 5}}});
    EXPECT_TRUE(state.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(state.GetMouseButton(MouseButton::Right));
    Frame(state);
    EXPECT_TRUE(state.GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(state.GetMouseButton(MouseButton::Right));
}

TEST(InputState, MouseDeltaAddsUpTheFramesMovesAndLockedMotion) {
    InputState state;
    Frame(state, {MouseMoveEvent{{100, 100}}});
    // The moves count from the {100, 100} of the frame before: 130 - 100 = 30 and 90 - 100 = -10.
    // The motion {1, 2} is added on top, giving {31, -8}, but leaves the position at the last
    // move.
    Frame(state, {MouseMoveEvent{{110, 95}}, MouseMoveEvent{{130, 90}}, MouseMotionEvent{{1, 2}}, MouseWheelEvent{1.0f}});
    EXPECT_EQ(state.mousePosition(), (Vector2{130, 90}));
    EXPECT_EQ(state.mouseDelta(), (Vector2{31, -8}));
    EXPECT_EQ(state.mouseScroll(), 1.0f);
    Frame(state);
    EXPECT_EQ(state.mouseDelta(), Vector2{});
    EXPECT_EQ(state.mouseScroll(), 0.0f);
}

using Phases = std::vector<TouchPhase>;

Phases PhasesOf(const InputState& state) {
    Phases phases;
    for (const Touch& touch : state.touches()) phases.push_back(touch.phase);
    return phases;
}

TEST(InputState, TouchesGoThroughTheirPhasesWithFrameDeltas) {
    InputState state;
    // A move in the frame of the touch down changes the position but not the phase, which stays
    // Began.
    Frame(state, {TouchDownEvent{1, {10, 10}}, TouchMoveEvent{1, {12, 10}}});
    ASSERT_EQ(PhasesOf(state), (Phases{TouchPhase::Began}));
    EXPECT_EQ(state.touches()[0].position, (Vector2{12, 10}));
    Frame(state, {TouchMoveEvent{1, {20, 15}}, TouchDownEvent{2, {500, 300}}});
    EXPECT_EQ(PhasesOf(state), (Phases{TouchPhase::Moved, TouchPhase::Began}));
    // The delta spans the whole frame: {20, 15} less the {12, 10} where the last frame left the
    // touch.
    EXPECT_EQ(state.FindTouch(1)->deltaPosition, (Vector2{8, 5}));
    Frame(state, {TouchUpEvent{1, {21, 15}}});
    // An ended touch is still listed for this frame, and touch 2, which got no event, turns
    // Stationary.
    EXPECT_EQ(PhasesOf(state), (Phases{TouchPhase::Ended, TouchPhase::Stationary}));
    EXPECT_EQ(state.FindTouch(2)->deltaPosition, Vector2{});
    Frame(state, {TouchCancelEvent{2}});
    EXPECT_EQ(PhasesOf(state), (Phases{TouchPhase::Canceled}));
    Frame(state);
    EXPECT_TRUE(state.touches().empty());

    // A touch that begins and ends between two frames is seen beginning, then ending.
    Frame(state, {TouchDownEvent{3, {1, 1}}, TouchUpEvent{3, {1, 1}}});
    EXPECT_EQ(PhasesOf(state), (Phases{TouchPhase::Began}));
    Frame(state);
    EXPECT_EQ(PhasesOf(state), (Phases{TouchPhase::Ended}));
}

TEST(InputState, TheMouseLeftButtonIsTouchZeroUnlessSwitchedOff) {
    InputState state;
    Frame(state, {MouseMoveEvent{{50, 50}}});
    EXPECT_TRUE(state.touches().empty());  // hovering is no touch
    Frame(state, {MouseButtonDownEvent{MouseButton::Left, {60, 50}}});
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].fingerId, kMouseTouchId);
    Frame(state, {MouseMoveEvent{{70, 40}}});
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Moved);
    // Measured from the press at {60, 50}, not from the earlier hover at {50, 50}.
    EXPECT_EQ(state.touches()[0].deltaPosition, (Vector2{10, -10}));
    Frame(state, {MouseButtonUpEvent{MouseButton::Left, {70, 40}}});
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);

    state.SetMouseActsAsTouch(false);
    Frame(state, {MouseButtonDownEvent{MouseButton::Left, {60, 50}}});
    EXPECT_TRUE(state.touches().empty());
    EXPECT_TRUE(state.GetMouseButtonDown(MouseButton::Left));
}

TEST(InputState, ReleasingEverythingLetsGoOfKeysButtonsAndTouches) {
    InputState state;
    Frame(state, {KeyDownEvent{Key::W}, MouseButtonDownEvent{MouseButton::Left, {1, 1}}, TouchDownEvent{4, {2, 2}}});
    // One event lets go of everything, but the touch made by the mouse ends normally while the
    // finger's touch is canceled.
    Frame(state, {ReleaseAllEvent{}});
    EXPECT_EQ(KeySeen(state, Key::W), (Seen{false, false, true}));
    EXPECT_TRUE(state.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(state.FindTouch(kMouseTouchId)->phase, TouchPhase::Ended);
    EXPECT_EQ(state.FindTouch(4)->phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace engine
