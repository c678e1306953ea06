// The fixed stick through the headless UI: input from the point on the base, cut to length 1,
// the knob, the camera mode with its inversions, and zero after the release.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/canvas.h"
#include "game/character/controls/mobile_joystick.h"
#include "game/character/controls/tests/controls_test_world.h"

namespace Vellotrix::Mobile::Tests {
namespace {

constexpr const char* kPadPath = "Canvas/Pad";

struct StickCase {
    const char* name;
    float scaleFactor;
    bool camera;
    bool invertX;
    bool invertY;
    engine::Vector2 press;  // pixels from the base's centre
    engine::Vector2 drag;   // then dragged there, when not zero
    engine::Vector2 target;
    std::string sent;       // the last message
    friend std::ostream& operator<<(std::ostream& os, const StickCase& c) { return os << c.name; }
};

class MobileJoystickTest : public ControlsWorld, public ::testing::WithParamInterface<StickCase> {
protected:
    // A 200 x 200 base (in canvas units) holding a knob; the stick is on the base itself.
    MobileJoystick& Build(const StickCase& c) {
        canvas.GetComponent<engine::Canvas>()->SetScaleFactor(c.scaleFactor);
        engine::GameObject& pad = AddPanel("Pad", canvas, {300, 100, 200, 200});
        pad.SetActive(false);
        knob = &engine.CreateGameObject("Knob", &pad.transform()).AddComponent<engine::RectTransform>();
        knob->SetAnchors({0, 0}, {0, 0});
        knob->SetAnchoredPosition({7, 7});
        MobileJoystick& stick = pad.AddComponent<MobileJoystick>();
        stick.m_BackgroundRect = engine::MakeHandle(pad.GetComponent<engine::RectTransform>());
        stick.m_HandleStickRect = engine::MakeHandle(knob);
        stick.m_MoveRange = 1.0f;
        stick.IsCameraJoystick = c.camera;
        stick.InvertX = c.invertX;
        stick.InvertY = c.invertY;
        pad.SetActive(true);
        Frame();
        return stick;
    }

    engine::RectTransform* knob = nullptr;
};

TEST_P(MobileJoystickTest, InputFromThePointOnTheBase) {
    const StickCase& c = GetParam();
    MessageLog& player = MakePlayer();
    MobileJoystick& stick = Build(c);
    EXPECT_EQ(stick.canvas(), canvas.GetComponent<engine::Canvas>());
    EXPECT_EQ(knob->anchoredPosition(), engine::Vector2::Zero());  // centred when it starts

    const engine::Vector2 centre = *driver.CenterOf(kPadPath);
    driver.Press(centre + c.press);
    if (c.drag != engine::Vector2::Zero()) driver.MoveTo(centre + c.drag);
    EXPECT_NEAR(stick.targetPoint().x, c.target.x, 1e-4);
    EXPECT_NEAR(stick.targetPoint().y, c.target.y, 1e-4);
    EXPECT_LE(stick.targetPoint().Magnitude(), 1.0f + 1e-6f);
    // The knob: the input times half the base (100 units), times a move range of 1.
    EXPECT_NEAR(knob->anchoredPosition().x, c.target.x * 100, 1e-2);
    EXPECT_NEAR(knob->anchoredPosition().y, c.target.y * 100, 1e-2);
    Frame();
    EXPECT_EQ(player.lines.back(), c.sent);
    // Held, it sends every frame.
    const std::size_t held = player.lines.size();
    Frame();
    EXPECT_EQ(player.lines.size(), held + 1);
    EXPECT_EQ(player.lines.back(), c.sent);

    driver.Release();
    Frame();
    EXPECT_EQ(stick.targetPoint(), engine::Vector2::Zero());
    EXPECT_EQ(knob->anchoredPosition(), engine::Vector2::Zero());
    EXPECT_EQ(player.lines.back(), std::string(c.camera ? "OnLook" : "OnMove") + " 0 0");
    // Idle, it sends nothing more: another sender's "OnMove" stands.
    const std::size_t released = player.lines.size();
    Frame();
    Frame();
    EXPECT_EQ(player.lines.size(), released);
}

// What a scripted finger relies on: pressing at ScreenPointFor(value) sends that value, on a
// scaled canvas and through the inversions alike.
TEST_P(MobileJoystickTest, PressingAtTheScreenPointForAValueSendsThatValue) {
    const StickCase& c = GetParam();
    MakePlayer();
    MobileJoystick& stick = Build(c);
    const engine::Vector2 centre = *driver.CenterOf(kPadPath);
    driver.Press(centre + c.press);
    const engine::Vector2 wanted = stick.SentValue();
    driver.Release();
    Frame();
    ASSERT_EQ(stick.SentValue(), engine::Vector2::Zero());

    driver.Press(stick.ScreenPointFor(wanted));
    EXPECT_NEAR(stick.SentValue().x, wanted.x, 1e-4);
    EXPECT_NEAR(stick.SentValue().y, wanted.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MobileJoystickTest,
    ::testing::Values(
        StickCase{"HalfwayRight", 1, false, false, false, {50, 0}, {}, {0.5f, 0}, "OnMove 0.5 0"},
        StickCase{"CornerIsCutToLengthOne", 1, false, false, false, {100, 100}, {}, {0.70710678f, 0.70710678f},
                  "OnMove 0.707107 0.707107"},
        StickCase{"DraggedOutsideStaysFull", 1, false, false, false, {50, 0}, {300, 0}, {1, 0}, "OnMove 1 0"},
        StickCase{"CameraInvertYAtTheTopEdge", 1, true, false, true, {0, 100}, {}, {0, 1}, "OnLook 0 -1"},
        StickCase{"InvertXMirrorsTheMove", 1, false, true, false, {-50, 25}, {}, {-0.5f, 0.25f}, "OnMove 0.5 0.25"},
        StickCase{"ScaledCanvasMeasuresInPixels", 2, false, false, false, {100, -150}, {}, {0.5f, -0.75f},
                  "OnMove 0.5 -0.75"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Vellotrix::Mobile::Tests
