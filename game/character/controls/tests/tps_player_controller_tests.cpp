// The desktop input controller with the real input module and scheduler: keyboard pulses reach
// exactly one pass, held buttons last, touch messages work beside the keys, the camera turns and
// clamps, and death stops the passes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input_bindings.h"
#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/character/controls/tps_player_controller.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/abstract_ability.h"
#include "game/character/health/health.h"
#include "game/ui/master_ui.h"
#include "game/ui/screen_template.h"

namespace Vellotrix::Controller {
namespace {

using Abilities::CharacterActions;

// Never runs; writes down the action record as every pass's selection sees it.
class ActionProbe final : public Abilities::AbstractAbility {
public:
    explicit ActionProbe(engine::GameObject& owner) : AbstractAbility(owner) {}
    bool ReadyToRun() override {
        // Keeps a copy of the record, so later changes to the live one don't alter it. One entry
        // is added per call, which makes the length of seen a count of selection passes as well.
        seen.push_back(actions());
        // Refusing to run keeps the probe out of the way: it is asked again on the next pass, and
        // the empty bodies below are never needed.
        return false;
    }
    void OnStartAbility() override {}
    void UpdateAbility() override {}

    std::vector<CharacterActions> seen;
};

// The camera cases are worked out for this step, so changing it changes their expected angles.
constexpr double kFrame = 1.0 / 60.0;

// A player with controller, scheduler, probe and health in a real engine. Tests feed input or
// messages, step frames, then compare what the probe recorded. The player has already woken and
// run one frame when a test body starts.
class TpsControllerTest : public ::testing::Test {
protected:
    explicit TpsControllerTest(bool withInput = true) {
        // Without the module, input stays null, so tests built that way must drive the player by
        // messages alone.
        if (withInput) input = &engine.AddModule<engine::InputModule>(engine, engine::DefaultInputBindings());
        player.SetActive(false);  // wakes as a template would: controller, scheduler, abilities
        controller = &player.AddComponent<TPSPlayerController>();
        scheduler = &player.AddComponent<AbilityScheduler>();
        probe = &player.AddComponent<ActionProbe>();
        health = &player.AddComponent<Components::Health>();
        controller->SetCameraTarget(&cameraTarget);
        player.SetActive(true);
        Frame();
        // Drops the pass of the warm-up frame, so the first entry of seen belongs to the first
        // frame the test itself steps.
        probe->seen.clear();
    }
    void Frame() { engine.StepSeconds(kFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // One field of the record, pass by pass in order. Comparing the whole vector checks the number
    // of passes too: an extra or missing pass fails even when the values are right.
    std::vector<bool> Seen(bool CharacterActions::*field) const {
        std::vector<bool> values;
        for (const CharacterActions& actions : probe->seen) values.push_back(actions.*field);
        return values;
    }

    // Members are built in this order and destroyed in reverse: the log outlives the engine, and
    // the engine must exist before the objects created from it below.
    engine::CapturingLogSink log;
    engine::Engine engine;
    engine::InputModule* input = nullptr;
    engine::GameObject& player = engine.CreateGameObject("Player");
    engine::GameObject& cameraTarget = engine.CreateGameObject("CameraTarget");
    TPSPlayerController* controller = nullptr;
    AbilityScheduler* scheduler = nullptr;
    ActionProbe* probe = nullptr;
    Components::Health* health = nullptr;
};

struct KeyCase {
    const char* name;
    engine::Key key;
    bool CharacterActions::*field;
    friend std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }
};

class TpsPulseKey : public TpsControllerTest, public ::testing::WithParamInterface<KeyCase> {};

// The key is down for the first frame and up for the next three, giving four passes with the
// action in the first one alone.
TEST_P(TpsPulseKey, ReachesExactlyThePassOfItsFrame) {
    const KeyCase& c = GetParam();
    input->KeyDown(c.key);
    Frame();
    input->KeyUp(c.key);
    Frames(3);
    EXPECT_EQ(Seen(c.field), (std::vector<bool>{true, false, false, false}));
}

// Both events arrive before the frame, so the key is already up when the controller runs. Reading
// just the current key state would miss the tap; the press itself has to be remembered until a
// pass has seen it.
TEST_P(TpsPulseKey, ATapWithinOneFrameIsNotMissed) {
    const KeyCase& c = GetParam();
    input->KeyDown(c.key);
    input->KeyUp(c.key);
    Frames(3);
    EXPECT_EQ(Seen(c.field), (std::vector<bool>{true, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Keys, TpsPulseKey,
                         ::testing::Values(KeyCase{"Jump", engine::Key::Space, &CharacterActions::jump},
                                           KeyCase{"Roll", engine::Key::Q, &CharacterActions::roll},
                                           KeyCase{"Crawl", engine::Key::X, &CharacterActions::crawl},
                                           KeyCase{"Interact", engine::Key::E, &CharacterActions::interact},
                                           KeyCase{"Attack", engine::Key::R, &CharacterActions::attack}),
                         [](const auto& param) { return std::string(param.param.name); });

// A fixture apart from the pulse keys, because a parameterized test runs with every case
// instantiated for its suite, and these keys must not get the one-pass expectations.
class TpsHeldKey : public TpsControllerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TpsHeldKey, LastsWhileHeld) {
    const KeyCase& c = GetParam();
    input->KeyDown(c.key);
    Frames(3);
    input->KeyUp(c.key);
    Frames(2);
    // Released after the third frame, the action is gone in the fourth pass with no extra pass of
    // delay.
    EXPECT_EQ(Seen(c.field), (std::vector<bool>{true, true, true, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Keys, TpsHeldKey,
                         ::testing::Values(KeyCase{"Zoom", engine::Key::Z, &CharacterActions::zoom},
                                           KeyCase{"Crouch", engine::Key::C, &CharacterActions::crouch},
                                           KeyCase{"Walk", engine::Key::LeftShift, &CharacterActions::walk}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TpsControllerTest, MoveKeysSteerAndWinOverTheTouchStick) {
    player.SendMessage("OnMove", engine::Vector2{0, 1});
    Frame();
    EXPECT_EQ(probe->seen.back().move, (engine::Vector2{0, 1}));
    input->KeyDown(engine::Key::A);
    Frame();
    EXPECT_LT(probe->seen.back().move.x, 0.0f);
    // The stick's (0, 1) was never withdrawn, so a y of 0 shows that the keys replace the stick's
    // value; adding the two would leave y at 1.
    EXPECT_EQ(probe->seen.back().move.y, 0.0f);
}

TEST_F(TpsControllerTest, TouchMessagesWorkBesideTheKeyboard) {
    player.SendMessage("OnCrouch", true);
    player.SendMessage("OnJump", true);
    Frames(3);
    // Neither message was followed by a false one. Crouch stays until it is told otherwise, while
    // jump ends by itself after one pass.
    EXPECT_EQ(Seen(&CharacterActions::crouch), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Seen(&CharacterActions::jump), (std::vector<bool>{true, false, false}));
    player.SendMessage("OnCrouch", false);
    Frame();
    EXPECT_FALSE(probe->seen.back().crouch);
}

TEST_F(TpsControllerTest, DropIsLeftAloneWhileTheSlapComesFromTheHudOrACapturedMouse) {
    // Written straight into the scheduler's record, with no key or message behind it. It is still
    // set after two passes, so the controller must not reset this field when it fills in the
    // others.
    scheduler->characterActions().drop = true;
    Frames(2);
    EXPECT_TRUE(probe->seen.back().drop);

    // The HUD's attack button sends the message; it reaches exactly one pass.
    player.SendMessage("OnAttack", true);
    Frames(2);
    // seen still holds the two passes from the drop check, so the attack shows up third: false,
    // false, then true and false after the message.
    EXPECT_EQ(Seen(&CharacterActions::attack), (std::vector<bool>{false, false, true, false}));

    // The left button slaps with the mouse captured; with a free cursor it only clicks the HUD.
    probe->seen.clear();
    // The cursor is still locked from the controller's start, so this press counts as a slap.
    input->MouseButtonDown(engine::MouseButton::Left, {});
    Frame();
    input->MouseButtonUp(engine::MouseButton::Left, {});
    // Unlocked before the second press, which must therefore give false in the second pass; the
    // third pass checks that the press isn't delivered late.
    input->SetCursorLocked(false);
    input->MouseButtonDown(engine::MouseButton::Left, {});
    Frame();
    input->MouseButtonUp(engine::MouseButton::Left, {});
    Frame();
    EXPECT_EQ(Seen(&CharacterActions::attack), (std::vector<bool>{true, false, false}));
}

TEST_F(TpsControllerTest, HidesAndLocksTheCursorWhenCreated) {
    EXPECT_FALSE(input->cursorVisible());
    EXPECT_TRUE(input->cursorLocked());
}

TEST_F(TpsControllerTest, DeathStopsThePasses) {
    health->Damage(100);
    Frames(3);
    // seen was emptied by the fixture and the damage comes before any further frame, so an empty
    // list means that not a single pass ran after death.
    EXPECT_TRUE(probe->seen.empty());
}

// --- the camera target ---

struct CameraCase {
    const char* name;
    float startYaw;
    float startPitch;
    engine::Vector2 mouseDelta;  // pixels this frame; the mouse axes read a tenth of it
    // Turns yaw at the same rate as the mouse: 0.6 for one frame gives 300 x 0.6 / 60 = 3 degrees.
    // A look of 0.09 would give 0.45 degrees but falls below the threshold and gives none.
    engine::Vector2 lookMessage;
    float topClamp;
    bool locked;
    float timeScale;
    // Kept within one turn: starting at 355 and turning by 30 gives 385, which is expected as 25.
    float expectedYaw;
    // Pitch turns at 200 where yaw turns at 300: 30 px reads 3 and gives 200 x 3 / 60 = 10
    // degrees. From -20, a move of -60 px would reach -40 and is stopped at -30.
    float expectedPitch;
    friend std::ostream& operator<<(std::ostream& os, const CameraCase& c) { return os << c.name; }
};

class TpsCamera : public TpsControllerTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(TpsCamera, TurnsWrapsAndClamps) {
    const CameraCase& c = GetParam();
    controller->SetCameraAngles(c.startYaw, c.startPitch);
    // Set after the angles, so a case can start above the clamp. A start of 75 with a clamp of 70
    // must come down to 70 in one frame without any input, and a locked camera is pulled down the
    // same way.
    controller->TopClamp = c.topClamp;
    controller->LockCameraPosition = c.locked;
    engine.time().SetTimeScale(c.timeScale);
    player.SendMessage("OnLook", c.lookMessage);
    // Cases without mouse movement send no motion event at all, so the touch case proves that the
    // look message is enough by itself.
    if (c.mouseDelta != engine::Vector2::Zero()) input->Report(engine::MouseMotionEvent{c.mouseDelta});
    Frame();
    EXPECT_NEAR(controller->cameraTargetYaw(), c.expectedYaw, 1e-2);
    EXPECT_NEAR(controller->cameraTargetPitch(), c.expectedPitch, 1e-2);
    const engine::Quaternion expected = engine::Quaternion::Euler(c.expectedPitch, c.expectedYaw, 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so this tolerance lets about 1.6
    // degrees through; the exact check is on the angles above, and this one shows that the target
    // object really follows them.
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(cameraTarget.transform().rotation(), expected)), 1.0f, 1e-4);
}

// One frame is 1/60 s: a mouse move of 60 px reads 6, and turns 300 x 6 / 60 = 30 degrees of yaw.
INSTANTIATE_TEST_SUITE_P(
    Cases, TpsCamera,
    ::testing::Values(CameraCase{"MouseTurnsYawAndPitch", 10, 0, {60, 30}, {}, 70, false, 1, 40, 10},
                      CameraCase{"LookBelowThresholdDoesNotTurn", 10, 0, {}, {0.09f, 0}, 70, false, 1, 10, 0},
                      CameraCase{"TouchLookTurnsWithoutMouse", 0, 0, {}, {0.6f, 0}, 70, false, 1, 3, 0},
                      CameraCase{"LoweredTopClampPullsPitchDown", 0, 75, {}, {}, 70, false, 1, 0, 70},
                      CameraCase{"PitchStopsAtTheBottom", 0, -20, {0, -60}, {}, 70, false, 1, 0, -30},
                      CameraCase{"YawWrapsOnce", 355, 0, {60, 0}, {}, 70, false, 1, 25, 0},
                      CameraCase{"LockedCameraHoldsButClamps", 10, 80, {60, 0}, {}, 70, true, 1, 10, 70},
                      CameraCase{"PausedGameDoesNotTurn", 10, 0, {60, 30}, {}, 70, false, 0, 10, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// A popup of the screen registry, opened over the game.
class Popup final : public Game01::Scripts::UI::ScreenUIOf<Popup, "Popup"> {
public:
    using ScreenUIOf::ScreenUIOf;
};

TEST_F(TpsControllerTest, AModalScreenKeepsTheMouseFromTheCameraAndTheSlap) {
    using Game01::Scripts::UI::MasterUI;
    Game01::Scripts::UI::RegisterScreenTemplate<Popup>(engine);
    engine::GameObject& root = engine.CreateGameObject("MasterUI");
    engine::GameObject& screens = engine.CreateGameObject("Screens", &root.transform());
    auto& registry = root.AddComponent<MasterUI>(MasterUI::Layout{screens.handle(), {}, {{"", "Popup", "Popup", true, 1}}});
    controller->SetCameraAngles(10, 0);
    registry.Show<Popup>();
    // Captured again over the popup (the registry frees it after the player's frame): the mouse
    // still turns nothing and slaps nobody.
    input->SetCursorLocked(true);
    input->Report(engine::MouseMotionEvent{{60, 30}});
    input->MouseButtonDown(engine::MouseButton::Left, {});
    probe->seen.clear();
    Frame();
    input->MouseButtonUp(engine::MouseButton::Left, {});
    // The same 60 px would have turned the yaw from 10 to 40 had the popup not been open.
    EXPECT_NEAR(controller->cameraTargetYaw(), 10, 1e-3);
    EXPECT_NEAR(controller->cameraTargetPitch(), 0, 1e-3);
    // One false entry, not an empty list: the pass still runs under the popup, just without the
    // attack.
    EXPECT_EQ(Seen(&CharacterActions::attack), (std::vector<bool>{false}));

    // Closed: the captured mouse is the game's again.
    registry.screens().front()->HideScreen();
    // Checked with no frame in between, so hiding the popup has to give the capture back at once.
    EXPECT_TRUE(input->cursorLocked());
    input->Report(engine::MouseMotionEvent{{60, 30}});
    Frame();
    // 10 + 30 = 40. A result of 70 would mean that the movement made under the popup had been
    // saved up and applied after closing.
    EXPECT_NEAR(controller->cameraTargetYaw(), 40, 1e-2);
}

class TpsWithoutInputModule : public TpsControllerTest {
protected:
    TpsWithoutInputModule() : TpsControllerTest(false) {}
};

TEST_F(TpsWithoutInputModule, MessagesAloneSteerAndTheGapIsReportedOnce) {
    player.SendMessage("OnMove", engine::Vector2{0.5f, 0});
    player.SendMessage("OnZoom", true);
    Frames(3);
    // Sent once and still there after three frames: with no keyboard to read, the controller must
    // not overwrite the stick's value with zero.
    EXPECT_EQ(probe->seen.back().move, (engine::Vector2{0.5f, 0}));
    EXPECT_TRUE(probe->seen.back().zoom);
    int reports = 0;
    for (const std::string& line : log.TextsAt(engine::LogLevel::Warning))
        reports += line.find("the engine has no input module") != std::string::npos ? 1 : 0;
    // The log also covers the fixture's warm-up frame, so four frames in total may produce just
    // one warning.
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace Vellotrix::Controller
