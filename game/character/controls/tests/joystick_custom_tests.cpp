// The floating move stick through the headless UI: the base under the finger, the knob's travel
// and the base following past the range, the release home, and "OnMove" every frame.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/kernel/log.h"
#include "engine/ui/canvas.h"
#include "game/character/controls/joystick_custom.h"
#include "game/character/controls/tests/controls_test_world.h"
#include "game/core/observer.h"

namespace Vellotrix::Mobile::Tests {
namespace {

// The touch point is 100 right of the base's home and 50 below it, so a press must visibly move
// the base and a release must visibly bring it back.
constexpr engine::Vector2 kBaseHome{200, 200};
constexpr engine::Vector2 kTouch{300, 150};

// A 600 x 400 touch area at the screen's corner holding the stick; the base (200 x 200, pivot
// at its centre) rests at (200, 200) and holds the knob at its centre.
class JoystickCustomTest : public ControlsWorld {
protected:
    // Sizes and positions are divided by the scale factor so that the layout covers the same
    // pixels at any scale: at 2, an area of 300 x 200 units still fills 600 x 400 pixels. Touch
    // points can then be given in pixels throughout.
    void Build(float scaleFactor = 1.0f) {
        canvas.GetComponent<engine::Canvas>()->SetScaleFactor(scaleFactor);
        const float units = 1.0f / scaleFactor;
        engine::GameObject& area = AddPanel("Stick", canvas, {0, 0, 600 * units, 400 * units});
        engine::GameObject& baseObject = engine.CreateGameObject("Base", &area.transform());
        base = &baseObject.AddComponent<engine::RectTransform>();
        base->SetAnchors({0, 0}, {0, 0});
        base->SetAnchoredPosition(kBaseHome * units);
        base->SetSizeDelta(engine::Vector2{200, 200} * units);
        knob = &engine.CreateGameObject("Knob", &baseObject.transform()).AddComponent<engine::RectTransform>();
        knob->SetSizeDelta({40, 40});
        stick = &area.AddComponent<JoystickCustom>();
        // The handles are set before the frame at the end, the first one the stick lives through,
        // so that it can read the base's resting place.
        stick->joystickBase = engine::MakeHandle(base);
        stick->joystickHandle = engine::MakeHandle(knob);
        Frame();
    }

    // All three are null until Build runs, and they belong to the objects it creates.
    JoystickCustom* stick = nullptr;
    engine::RectTransform* base = nullptr;
    engine::RectTransform* knob = nullptr;
};

// In each case the base's shift and the knob's offset add up to the drag, which is what keeps the
// knob under the finger.
struct DragCase {
    const char* name;
    engine::Vector2 drag;       // from the touch point, in pixels
    engine::Vector2 baseShift;  // how far the base follows, in pixels
    engine::Vector2 knob;       // the knob's anchored position
    engine::Vector2 input;
    friend std::ostream& operator<<(std::ostream& os, const DragCase& c) { return os << c.name; }
};

class JoystickCustomDrag : public JoystickCustomTest, public ::testing::WithParamInterface<DragCase> {};

// The knob travels at most 100 and the base takes the rest. A drag of (300, 400) is 500 long in
// direction (0.6, 0.8): the knob stops at (60, 80), the base moves the other 400 as (240, 320),
// and the input is the direction itself.
TEST_P(JoystickCustomDrag, PlacesBaseKnobAndInput) {
    const DragCase& c = GetParam();
    MessageLog& player = MakePlayer();
    Build();
    driver.Press(kTouch);
    EXPECT_EQ(base->screenPosition(), kTouch);
    driver.MoveTo(kTouch + c.drag);
    const engine::Vector2 baseNow = base->screenPosition();
    EXPECT_NEAR(baseNow.x, kTouch.x + c.baseShift.x, 1e-3);
    EXPECT_NEAR(baseNow.y, kTouch.y + c.baseShift.y, 1e-3);
    EXPECT_NEAR(knob->anchoredPosition().x, c.knob.x, 1e-3);
    EXPECT_NEAR(knob->anchoredPosition().y, c.knob.y, 1e-3);
    EXPECT_NEAR(stick->inputVector().x, c.input.x, 1e-5);
    EXPECT_NEAR(stick->inputVector().y, c.input.y, 1e-5);
    Frame();
    ASSERT_FALSE(player.Named("OnMove").empty());
    // Only a value other than zero is asked for, as the exact input was checked on the stick
    // above.
    EXPECT_NE(player.Named("OnMove").back(), "OnMove 0 0");
}

INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickCustomDrag,
    ::testing::Values(DragCase{"FiftyRightStaysInRange", {50, 0}, {0, 0}, {50, 0}, {0.5f, 0}},
                      DragCase{"EightyDown", {0, -80}, {0, 0}, {0, -80}, {0, -0.8f}},
                      DragCase{"ExactlyTheRange", {0, 100}, {0, 0}, {0, 100}, {0, 1}},
                      DragCase{"TwoHundredFiftyPullsTheBase", {250, 0}, {150, 0}, {100, 0}, {1, 0}},
                      DragCase{"DiagonalPastTheRange", {300, 400}, {240, 320}, {60, 80}, {0.6f, 0.8f}}),
    [](const auto& param) { return std::string(param.param.name); });

// The drag goes past the range so that the base has been pulled 150 away before the release, and
// both the press and the pull have to be undone.
TEST_F(JoystickCustomTest, ReleaseSendsTheBaseHomeAndZeroFromTheNextFrame) {
    MessageLog& player = MakePlayer();
    Build();
    EXPECT_EQ(stick->joystickStartPos(), kBaseHome);
    driver.Press(kTouch);
    driver.MoveTo(kTouch + engine::Vector2{250, 0});
    driver.Release();
    EXPECT_EQ(base->anchoredPosition(), kBaseHome);
    EXPECT_EQ(knob->anchoredPosition(), engine::Vector2::Zero());
    EXPECT_EQ(stick->inputVector(), engine::Vector2::Zero());
    // The drag has already logged its own moves. Clearing them leaves just the frames after the
    // release, where a resting stick goes on sending zero once a frame.
    player.lines.clear();
    Frames(3);
    EXPECT_EQ(player.Named("OnMove"), (Journal{"OnMove 0 0", "OnMove 0 0", "OnMove 0 0"}));
}

TEST_F(JoystickCustomTest, HiddenMidDragItLetsGoAndSendsZero) {
    MessageLog& player = MakePlayer();
    Build();
    driver.Press(kTouch);
    driver.MoveTo(kTouch + engine::Vector2{0, 70});
    // A drag of 70 over a range of 100 gives 0.7. The driver runs a frame with each move, so the
    // message is there without a further Frame().
    EXPECT_EQ(player.Named("OnMove").back(), "OnMove 0 0.7");
    // No frame follows, so the zero has to be sent while the stick is being hidden. A hidden stick
    // is no longer updated, and the player would keep walking on the last value.
    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->inputVector(), engine::Vector2::Zero());
    EXPECT_EQ(base->anchoredPosition(), kBaseHome);
    EXPECT_EQ(player.Named("OnMove").back(), "OnMove 0 0");
}

// The stick is built before any player exists, so the announcement is what gives it a receiver.
// Exact counts show one message a frame and none from the announcement itself.
TEST_F(JoystickCustomTest, SendsEveryFrameToThePlayerAnnouncedLast) {
    Build();
    Frames(2);  // no player yet: nothing to send to
    EXPECT_EQ(stick->receiver(), nullptr);

    MessageLog& first = MakePlayer();
    Observer::Instance().Notify("PlayerInit");
    Frames(4);
    EXPECT_EQ(first.Named("OnMove").size(), 4u);

    // The first log dies with its object at the end of the next frame, so `first` must not be read
    // from here on.
    engine.Destroy(first.gameObject());
    MessageLog& second = MakePlayer();
    Observer::Instance().Notify("PlayerInit");
    Frames(3);
    EXPECT_EQ(stick->receiver(), &second.gameObject());
    EXPECT_EQ(second.Named("OnMove").size(), 3u);
}

// At scale 2 a drag of 60 pixels is 30 canvas units. The input is still 60 / 100, so the range
// counts in pixels, while the knob has to be placed in units to land under the finger.
TEST_F(JoystickCustomTest, OnAScaledCanvasTheKnobStaysUnderTheFinger) {
    Build(2.0f);
    driver.Press(kTouch);
    driver.MoveTo(kTouch + engine::Vector2{60, -30});
    EXPECT_NEAR(stick->inputVector().x, 0.6f, 1e-5);
    EXPECT_NEAR(stick->inputVector().y, -0.3f, 1e-5);
    const engine::Vector2 knobOnScreen = knob->screenPosition();
    EXPECT_NEAR(knobOnScreen.x, kTouch.x + 60, 1e-3);
    EXPECT_NEAR(knobOnScreen.y, kTouch.y - 30, 1e-3);
}

TEST_F(JoystickCustomTest, RangeThatIsNotPositiveIsRefused) {
    Build();
    // Created after Build, so that only the two refused calls are counted. Each gives one warning
    // and leaves the default range in place.
    engine::CapturingLogSink log;
    stick->SetHandleRange(0.0f);
    stick->SetHandleRange(-3.0f);
    EXPECT_EQ(stick->handleRange(), JoystickCustom::kDefaultHandleRange);
    EXPECT_EQ(log.TextsAt(engine::LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace Vellotrix::Mobile::Tests
