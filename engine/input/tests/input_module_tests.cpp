/*
 * Drives InputModule through a real Engine: each test reports events, steps a frame and reads the
 * result, since reported events count only from the next input step. The first tests cover named
 * axes and buttons, unbound names and the application pause. The later ones add a UiModule and a
 * clickable element to follow the pointer into the UI, and last comes the mouse as a touch.
 * Expected axis values depend on both the fixed frame length and the numbers in TestBindings, so
 * changing either means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine {
namespace {

constexpr double kFrame = 0.1;  // long frames make the smoothing easy to follow

// "Horizontal" and "Instant" share their keys, so one key press shows smoothed and immediate
// response side by side. "Zoom" has a mouse button and a key, for the test of two controls on one
// button.
InputBindings TestBindings() {
    return ParseInputBindingsText(
               R"({"axes": [{"name": "Horizontal", "negative": ["A"], "positive": ["D"], "sensitivity": 5, "gravity": 2, "snap": true},
                            {"name": "Instant", "negative": ["A"], "positive": ["D"], "sensitivity": 0, "gravity": 0},
                            {"name": "Mouse X", "mouse": "x", "sensitivity": 0.5},
                            {"name": "Mouse Y", "mouse": "y", "sensitivity": 0.5, "invert": true}],
                   "buttons": [{"name": "Jump", "keys": ["Space"]}, {"name": "Zoom", "keys": ["Mouse1", "Z"]}]})",
               "test")
        .bindings;
}

class InputModuleTest : public ::testing::Test {
protected:
    // Uses engine while initialising input, so engine must stay declared before input.
    InputModuleTest() : input(engine.AddModule<InputModule>(engine, TestBindings())) {}

    void Frame() { engine.StepSeconds(kFrame); }

    Engine engine;
    InputModule& input;
};

TEST_F(InputModuleTest, KeyAxesRampUpFallBackAndSnapThroughZero) {
    // Each row: the keys held during that frame, and the axis after it.
    struct Row {
        bool left;
        bool right;
        float horizontal;
        float instant;
    };
    // With frames of 0.1 s, sensitivity 5 moves the axis by 0.5 and gravity 2 by 0.2. So 1.0 falls
    // to 0.8; pressing left then snaps to 0 and moves to -0.5; with both keys held the target is 0
    // and gravity gives -0.3.
    const Row rows[] = {
        {false, true, 0.5f, 1.0f},   // 5 a second for 0.1 s
        {false, true, 1.0f, 1.0f},
        {false, true, 1.0f, 1.0f},   // and no further
        {false, false, 0.8f, 0.0f},  // gravity brings it back at 2 a second
        {true, false, -0.5f, -1.0f}, // snap: through zero at once, then 5 a second
        {true, true, -0.3f, 0.0f},   // both sides cancel out
    };
    bool left = false;
    bool right = false;
    int frame = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        // Events are sent only when a key changes, so a key held over several rows is pressed once
        // and must stay held by itself.
        if (row.left != left) row.left ? input.KeyDown(Key::A) : input.KeyUp(Key::A);
        if (row.right != right) row.right ? input.KeyDown(Key::D) : input.KeyUp(Key::D);
        left = row.left;
        right = row.right;
        Frame();
        EXPECT_NEAR(input.GetAxis("Horizontal"), row.horizontal, 1e-4f);
        EXPECT_NEAR(input.GetAxis("Instant"), row.instant, 1e-4f);
        // The raw value ignores sensitivity and gravity, so it equals the "Instant" column, which
        // is always -1, 0 or 1.
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), row.instant);
    }
}

TEST_F(InputModuleTest, MouseAxesAreThisFramesMovementTimesTheSensitivity) {
    // The first move only sets a known starting position; its own movement is gone by the next
    // frame.
    input.MouseMove({100, 100});
    Frame();
    input.MouseMove({110, 104});
    Frame();
    // Movement is (10, 4), so x gives 10 * 0.5 = 5 and inverted y gives -(4 * 0.5) = -2.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2.0f);  // inverted
    // A frame without events must read 0, since movement does not carry over.
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputModuleTest, ButtonsPulseDownAndUpOnceEachAndHoldBetween) {
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    // Reads all three states together, so each step below checks the ones that should be false as
    // well.
    auto jump = [&] { return Seen{input.GetButton("Jump"), input.GetButtonDown("Jump"), input.GetButtonUp("Jump")}; };
    input.KeyDown(Key::Space);
    Frame();
    EXPECT_EQ(jump(), (Seen{true, true, false}));
    Frame();
    EXPECT_EQ(jump(), (Seen{true, false, false}));
    input.KeyUp(Key::Space);
    Frame();
    EXPECT_EQ(jump(), (Seen{false, false, true}));
    Frame();
    EXPECT_EQ(jump(), (Seen{false, false, false}));

    // Two controls of one button: letting go of one while the other holds is no release.
    input.KeyDown(Key::Z);
    input.MouseButtonDown(MouseButton::Right, {0, 0});
    Frame();
    input.KeyUp(Key::Z);
    Frame();
    // The right mouse button still holds "Zoom", so releasing Z changes nothing; only the last
    // control to go counts as the release.
    EXPECT_TRUE(input.GetButton("Zoom"));
    EXPECT_FALSE(input.GetButtonUp("Zoom"));
    input.MouseButtonUp(MouseButton::Right, {0, 0});
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Zoom"));
}

TEST_F(InputModuleTest, AnUnboundNameReadsZeroWithOneErrorLine) {
    Frame();
    CapturingLogSink log;
    EXPECT_EQ(input.GetAxis("Strafe"), 0.0f);
    EXPECT_EQ(input.GetAxis("Strafe"), 0.0f);
    EXPECT_FALSE(input.GetButtonDown("Fly"));
    const auto errors = log.TextsAt(LogLevel::Error);
    // Three reads give two lines: the second "Strafe" is silent, and "Fly" is reported separately
    // as a button.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("axis named \"Strafe\""), std::string::npos);
    EXPECT_NE(errors[1].find("button named \"Fly\""), std::string::npos);
}

TEST_F(InputModuleTest, PausingTheApplicationLetsGoOfWhatIsHeld) {
    input.KeyDown(Key::D);
    input.KeyDown(Key::Space);
    // This frame lies between press and pause, so the releases are not held over as those of a
    // quick tap would be.
    Frame();
    engine.SetApplicationPaused(true);
    Frame();
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    // The raw value is checked because the smoothed one falls back by gravity and need not be 0
    // yet.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

// Counts the pointer events a UI element receives.
class Clicks final : public Component, public IPointerClickHandler, public IPointerEnterHandler {
public:
    using Component::Component;
    // Keeps the pointer ids in order of arrival, so a test can tell a mouse click from a finger's
    // and notice a doubled one.
    void OnPointerClick(const PointerEventData& event) override { pointers.push_back(event.pointerId); }
    void OnPointerEnter(const PointerEventData&) override { ++enters; }
    std::vector<int> pointers;
    int enters = 0;
};

// A button that counts what reaches it, on a canvas of its own, with its lower left corner at
// `corner`.
Clicks& ClickCounter(Engine& engine, Vector2 corner, Vector2 size) {
    GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& button = engine.CreateGameObject("Button", &canvas.transform());
    auto& rect = button.AddComponent<RectTransform>();
    // Anchors and pivot at (0, 0) make the anchored position the element's lower left corner,
    // measured from that of the canvas.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(corner);
    rect.SetSizeDelta(size);
    button.AddComponent<Image>();
    return button.AddComponent<Clicks>();
}

TEST_F(InputModuleTest, TheMouseAndTouchesReachTheUiInTheSameFrame) {
    // Added after the fixture's InputModule, the order needed for the UI to dispatch events in the
    // same frame.
    auto& ui = engine.AddModule<UiModule>(engine);
    auto& clicks = ClickCounter(engine, {100, 100}, {200, 80});

    // The button covers x 100 to 300 and y 100 to 180, so this point and the first touch are
    // inside.
    input.MouseMove({150, 120});
    Frame();
    EXPECT_EQ(clicks.enters, 1);  // the mouse hovers
    EXPECT_TRUE(ui.IsPointerOverUI(kMousePointerId));
    // Press and release fall in one frame and must still make a click, although the input state
    // holds the release over.
    input.MouseButtonDown(MouseButton::Left, {150, 120});
    input.MouseButtonUp(MouseButton::Left, {150, 120});
    Frame();
    input.TouchDown(1, {250, 150});
    input.TouchUp(1, {250, 150});
    Frame();
    input.TouchDown(2, {900, 600});  // outside the button
    input.TouchUp(2, {900, 600});
    Frame();
    // The mouse clicked as the mouse, not also as touch 0.
    EXPECT_EQ(clicks.pointers, (std::vector<int>{kMousePointerId, 1}));
}

TEST_F(InputModuleTest, ACapturedCursorDoesNotClickTheUi) {
    engine.AddModule<UiModule>(engine);
    auto& clicks = ClickCounter(engine, {0, 0}, {400, 400});

    input.SetCursorLocked(true);
    input.MouseMove({150, 120});
    input.MouseButtonDown(MouseButton::Left, {150, 120});
    input.MouseButtonUp(MouseButton::Left, {150, 120});
    Frame();
    // With the cursor locked, neither the hover nor the press may reach the element, though it
    // lies under the pointer.
    EXPECT_EQ(clicks.enters, 0);
    EXPECT_TRUE(clicks.pointers.empty());
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left)) << "the game still sees the press";

    input.SetCursorLocked(false);
    input.MouseMove({160, 120});
    input.MouseButtonDown(MouseButton::Left, {160, 120});
    input.MouseButtonUp(MouseButton::Left, {160, 120});
    Frame();
    // Exactly one entry: the click made while locked was dropped, not delivered late.
    EXPECT_EQ(clicks.pointers, (std::vector<int>{kMousePointerId}));
}

TEST_F(InputModuleTest, TheGameSeesTheMouseAsTouchZero) {
    input.MouseButtonDown(MouseButton::Left, {300, 200});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.MouseMove({310, 200});
    input.TouchDown(1, {900, 300});
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    // The press set the position to x 300, so the move to 310 gives 10. The mouse touch came down
    // first and keeps index 0 when finger 1 joins.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{10, 0}));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
}

}  // namespace
}  // namespace engine
