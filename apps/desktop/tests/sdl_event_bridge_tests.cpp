/*
 * Feeds hand-built SDL events to the event bridge and reads the outcome from a real engine and
 * input module, without opening a window. The fixture wires the three together and adds a listener
 * that logs pause notices. Pause and close results are read right after the events, while keys,
 * pointer and touches are read after the engine has stepped. The mapping from scancodes to keys is
 * tested on its own, without the fixture.
 */
#include <gtest/gtest.h>

#include "apps/desktop/sdl_event_bridge.h"
#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"

namespace apps {
namespace {

// Records the pause notices the engine sends.
class PauseLog final : public engine::Component {
public:
    // The log belongs to the caller and must exist for as long as notices can arrive.
    PauseLog(engine::GameObject& owner, std::vector<bool>& log) : engine::Component(owner), log_(&log) {}
    void OnApplicationPause(bool paused) override { log_->push_back(paused); }

private:
    std::vector<bool>* log_;
};

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest()
        : input(engine.AddModule<engine::InputModule>(engine, engine::DefaultInputBindings())), bridge(engine, input) {
        // Touch positions arrive as fractions of the window and y is flipped, so the expected
        // coordinates below depend on this size.
        bridge.SetWindowSize(1280, 720);
        engine.CreateGameObject("Listener").AddComponent<PauseLog>(pauses);
    }

    void Send(const SDL_Event& event) { bridge.Handle(event, true, true); }
    static SDL_Event Window(Uint8 what) {
        // Zeroed first, so fields a test does not set, such as the position of a press, read as 0.
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = code;
        event.key.repeat = repeat;
        return event;
    }

    // The engine is declared first because the input module and the bridge are initialised from
    // it, in member order.
    engine::Engine engine;
    engine::InputModule& input;
    SdlEventBridge bridge;
    std::vector<bool> pauses;
};

TEST_F(BridgeTest, FocusAndMinimisingPauseOnceAndComingBackResumes) {
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Send(Window(SDL_WINDOWEVENT_RESTORED));  // still without focus
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    // Losing focus pauses, and minimising while already paused adds no second notice. Restoring
    // without focus changes nothing; only the focus resumes. The last pair pauses and resumes by
    // minimising alone, since the focus was never reported lost again.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(bridge.closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(bridge.closeRequested());
}

TEST_F(BridgeTest, KeysAndTheMouseReachTheInputModuleWithTheOriginAtTheBottomLeft) {
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // key repeat is no new press
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 20;
    Send(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 100;
    press.button.y = 20;
    Send(press);
    // The step makes the events sent so far readable, including the press that GetButtonDown
    // reports.
    engine.StepSeconds(0.02);
    EXPECT_TRUE(input.GetKey(engine::Key::W));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    // The pointer is placed at the pixel's centre: 100 + 0.5 across, and 720 - 20 - 0.5 = 699.5
    // up.
    EXPECT_EQ(input.mousePosition(), (engine::Vector2{100.5f, 699.5f}));
    EXPECT_TRUE(input.GetButton("Zoom"));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 987654321;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    Send(finger);
    engine.StepSeconds(0.02);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);  // 0 is the mouse
    // 0.25 * 1280 = 320, and (1 - 0.75) * 720 = 180 after the flip.
    EXPECT_EQ(input.GetTouch(0).position, (engine::Vector2{320.0f, 180.0f}));
}

TEST(SdlKeys, ScancodesMapToTheKeysOfTheBindings) {
    struct Case {
        SDL_Scancode code;
        std::optional<engine::Key> key;
    };
    // SDL numbers the 0 key after 9, so the digits cannot be mapped by one offset from 0. A key
    // outside the bindings gives no value.
    const Case cases[] = {
        {SDL_SCANCODE_A, engine::Key::A},           {SDL_SCANCODE_Z, engine::Key::Z},
        {SDL_SCANCODE_1, engine::Key::Alpha1},      {SDL_SCANCODE_0, engine::Key::Alpha0},
        {SDL_SCANCODE_F12, engine::Key::F12},       {SDL_SCANCODE_LSHIFT, engine::Key::LeftShift},
        {SDL_SCANCODE_GRAVE, engine::Key::BackQuote}, {SDL_SCANCODE_KP_ENTER, engine::Key::KeypadEnter},
        {SDL_SCANCODE_CAPSLOCK, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromScancode(c.code), c.key) << SDL_GetScancodeName(c.code);
}

}  // namespace
}  // namespace apps

namespace apps {
namespace {

// An advert on screen pauses the application from its own side: a window event meanwhile leaves
// it paused, and the game under it takes neither clicks nor touches until it resumes.
TEST_F(BridgeTest, WhilePausedByAnAdvertTheWindowLeavesThePauseAloneAndPressesStayOut) {
    // The pause is set on the engine directly, so the bridge did not cause it and must not lift it
    // when the focus comes.
    engine.SetApplicationPaused(true);
    Send(Window(SDL_WINDOWEVENT_SHOWN));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(engine.applicationPaused());
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    Send(press);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 5;
    Send(finger);
    engine.StepSeconds(0.02);
    EXPECT_FALSE(input.GetMouseButton(engine::MouseButton::Left));
    EXPECT_EQ(input.touchCount(), 0);
    engine.SetApplicationPaused(false);
    // The finger goes down anew after the resume, which shows that touches get through again.
    Send(finger);
    engine.StepSeconds(0.02);
    EXPECT_EQ(input.touchCount(), 1);
}

}  // namespace
}  // namespace apps
