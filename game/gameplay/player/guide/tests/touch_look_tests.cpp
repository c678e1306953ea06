// The two touch look components, frame by frame: which finger turns the camera, by how much, what
// is sent while nothing moves, and when nothing is sent at all (the left half, the HUD's buttons,
// an open modal screen, a player never announced).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/kernel/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/observer.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/player/guide/camera_controll_mobile.h"
#include "game/gameplay/player/guide/mobile_camera_look.h"
#include "game/gameplay/player/guide/tests/guide_test_world.h"
#include "game/ui/master_ui.h"
#include "game/ui/screen_template.h"
#include "game/ui/ui_layout.h"

namespace Game01::Scripts::Player::Tests {
namespace {

using Looks = std::vector<engine::Vector2>;
using Manager::GameControl;

// The size check guards the indexing below. A failed ASSERT leaves only this helper, so the
// calling test goes on. The tolerance of 1e-4 is far below the smallest non-zero look expected
// here, 10 pixels of plain look or about 0.033.
void ExpectLooks(const Looks& actual, const Looks& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "look " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "look " << i;
    }
}

// A HUD button on the right half: x 1000..1200, y 100..300.
constexpr engine::Vector2 kOnButton{1100.0f, 200.0f};

// Sets up a canvas with one button on the right half, for both look components. The usual starting
// point of the drags, (900, 300), lies on the right half but left of the button, so the button
// does not affect them.
class TouchLook : public GuideWorld {
protected:
    TouchLook() {
        engine::GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        UI::StretchToParent(canvas);
        engine::GameObject& button = engine.CreateGameObject("Button", &canvas.transform());
        UI::PlaceInParent(button, {0.0f, 0.0f}, {1100.0f, 200.0f}, {200.0f, 200.0f});
        button.AddComponent<engine::Image>();
    }

    // The game control, which announces the player on "PlayerInit".
    GameControl& Control() {
        // Made on first use and kept, so repeated announcements in a test come from the same
        // control, and a test that announces nobody has none.
        if (control_ == nullptr) control_ = &engine.CreateGameObject("GameControl").AddComponent<GameControl>();
        return *control_;
    }
    void Announce(LookLog& player) { Control().SubcribePlayer(player.gameObject()); }

    // A registry holding one modal screen, shown or not.
    void OpenModalScreen();

private:
    GameControl* control_ = nullptr;
};

// Adds nothing to its base. The name "SettingUI" is the same one used in the registry's layout and
// in the Show call below.
class ModalStandIn final : public UI::ScreenUIOf<ModalStandIn, "SettingUI"> {
public:
    using ScreenUIOf::ScreenUIOf;
};

// The template is registered before the registry is built from a layout that names it, and Show
// comes last, when both are in place.
void TouchLook::OpenModalScreen() {
    UI::RegisterScreenTemplate<ModalStandIn>(engine);
    engine::GameObject& root = engine.CreateGameObject("MasterUI");
    root.AddComponent<engine::Canvas>();
    UI::StretchToParent(root);
    engine::GameObject& screens = engine.CreateGameObject("Screens", &root.transform());
    UI::StretchToParent(screens);
    auto& registry = root.AddComponent<UI::MasterUI>(
        UI::MasterUI::Layout{screens.handle(), {}, {UI::ScreenTemplate{"", "SettingUI", "SettingUI", true, 0}}});
    registry.Show("SettingUI");
}

// ---------------------------------------------------------------- CameraControllMobile

struct ControllCase {
    // Expects one look for each step, zeros included, because this component keeps sending while
    // nothing moves. A missing message therefore fails the size check even where the look would
    // have been zero.
    const char* name;
    std::vector<TouchStep> steps;
    Looks looks;  // one per frame
    friend std::ostream& operator<<(std::ostream& os, const ControllCase& c) { return os << c.name; }
};

class ControllLook : public TouchLook, public ::testing::WithParamInterface<ControllCase> {};

TEST_P(ControllLook, EveryFrameSendsThisFramesSwipe) {
    const ControllCase& c = GetParam();
    LookLog& player = MakePlayer();
    engine.CreateGameObject("Look").AddComponent<CameraControllMobile>();
    Frame();  // it subscribes when it starts
    // The order matters: an announcement made before the component has subscribed is lost to it,
    // and no look would arrive at all.
    Announce(player);
    // Drops whatever was sent during the setup, so that the first entry belongs to the first step.
    player.looks.clear();
    for (const TouchStep& step : c.steps) Play(step);
    ExpectLooks(player.looks, c.looks);
}

// The expected look is a tenth of the movement in pixels with y reversed: from (900, 300) to (910,
// 320) is (10, 20) and gives (1, -2). Where the finger came down decides, so a drag from x = 300
// to 900 stays at zero, and x = 640 on a screen 1280 wide still counts as left. While finger 1 is
// tracked, the 50 pixels of finger 2 give zero, and the 5 pixels of finger 1 give 0.5.
INSTANTIATE_TEST_SUITE_P(
    Guide, ControllLook,
    ::testing::Values(
        ControllCase{"ADragOnTheRightTurnsAndRestingDropsToZero",
                     {Down(1, 900, 300), Move(1, 910, 320), Rest(), Move(1, 905, 320), Up(1, 905, 320)},
                     {{0, 0}, {1.0f, -2.0f}, {0, 0}, {-0.5f, 0}, {0, 0}}},
        ControllCase{"ADragOnTheLeftHalfDoesNotTurn",
                     {Down(1, 300, 300), Move(1, 350, 300), Move(1, 900, 300)},
                     {{0, 0}, {0, 0}, {0, 0}}},
        ControllCase{"TheMiddleColumnIsStillTheLeftHalf", {Down(1, 640, 300), Move(1, 700, 300)}, {{0, 0}, {0, 0}}},
        ControllCase{"ADragThatBeginsOverAHudButtonDoesNotTurn",
                     {Down(1, kOnButton.x, kOnButton.y), Move(1, 900, 400)},
                     {{0, 0}, {0, 0}}},
        ControllCase{"ASecondFingerIsIgnoredWhileTheFirstIsTracked",
                     {Down(1, 900, 300), Down(2, 1000, 500), Move(2, 1050, 500), Move(1, 905, 300)},
                     {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0}}},
        ControllCase{"AfterALiftAnotherFingerTakesOver",
                     {Down(1, 900, 300), Up(1, 900, 300), Rest(), Down(2, 950, 300), Move(2, 960, 290)},
                     {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1.0f, 1.0f}}},
        ControllCase{"ACancelFreesTheFinger",
                     {Down(1, 900, 300), Cancel(1), Rest(), Down(2, 950, 300), Move(2, 970, 300)},
                     {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {2.0f, 0}}}),
    [](const auto& test) { return std::string(test.param.name); });

// The same 50 pixel drag would give (5, 0) with no screen open. Zeros are still expected as
// messages, one for each step, so the modal screen stops the turning but not the sending.
TEST_F(TouchLook, AnOpenModalScreenSendsZero) {
    LookLog& player = MakePlayer();
    engine.CreateGameObject("Look").AddComponent<CameraControllMobile>();
    Frame();
    Announce(player);
    OpenModalScreen();
    player.looks.clear();
    // The modal screen has no graphic of its own: the finger is tracked, yet nothing turns.
    for (const TouchStep& step : {Down(1, 900, 300), Move(1, 950, 300)}) Play(step);
    ExpectLooks(player.looks, {{0, 0}, {0, 0}});
}

// The announcement goes out while the component does not exist yet, and the bus does not repeat it
// for a late subscriber. The player's tag does not help either, as this component does not fall
// back on it.
TEST_F(TouchLook, AComponentMadeAfterThePlayerRegisteredNeverLearnsItAndSendsNothing) {
    LookLog& player = MakePlayer();
    Announce(player);
    auto& look = engine.CreateGameObject("Look").AddComponent<CameraControllMobile>();
    // The leading rest gives the component a frame to start before the finger comes down.
    for (const TouchStep& step : {Rest(), Down(1, 900, 300), Move(1, 950, 300)}) Play(step);
    EXPECT_EQ(look.player.get(), nullptr);
    EXPECT_TRUE(player.looks.empty());
}

TEST_F(TouchLook, ALaterAnnouncementReplacesThePlayer) {
    LookLog& first = MakePlayer();
    auto& look = engine.CreateGameObject("Look").AddComponent<CameraControllMobile>();
    Frame();
    Announce(first);
    // This object is given no "Player" tag, so it can reach the component only through the
    // announcement.
    engine::GameObject& secondObject = engine.CreateGameObject("Player2");
    LookLog& second = secondObject.AddComponent<LookLog>();
    Announce(second);
    EXPECT_EQ(look.player.get(), &secondObject);
}

TEST_F(TouchLook, ADestroyedComponentLeavesTheBus) {
    Observer::Instance().Notify(GameControl::kPlayerInitTopic);  // drops what earlier tests left
    // The bus is shared by all tests in the process, so the counts are compared with this one and
    // not with zero.
    const std::size_t before = Observer::Instance().CountObservers(GameControl::kPlayerInitTopic);
    auto& look = engine.CreateGameObject("Look").AddComponent<CameraControllMobile>();
    Frame();
    EXPECT_EQ(Observer::Instance().CountObservers(GameControl::kPlayerInitTopic), before + 1);
    engine.Destroy(look.gameObject());
    // The count is read after another frame, which gives the destruction time to run.
    Frame();
    EXPECT_EQ(Observer::Instance().CountObservers(GameControl::kPlayerInitTopic), before);
}

// 1280 gives 640, and 1001 gives 500 because the half pixel is dropped. Setting the screen back to
// 1280 must leave the second component at 500; a value computed again each frame or on a resize
// would break this.
TEST_F(TouchLook, TheLookAreaIsHalfTheScreenAtConstruction) {
    EXPECT_EQ(engine.CreateGameObject("A").AddComponent<CameraControllMobile>().halfWidth, 640);
    ui.SetScreenSize({1001.0f, 600.0f});
    auto& narrow = engine.CreateGameObject("B").AddComponent<CameraControllMobile>();
    EXPECT_EQ(narrow.halfWidth, 500);
    ui.SetScreenSize({1280.0f, 720.0f});
    EXPECT_EQ(narrow.halfWidth, 500) << "taken once";
}

// ---------------------------------------------------------------- MobileCameraLook

constexpr float kPerPixel = MobileCameraLook::kDefaultSensitivity / 60.0f;

// Here looks lists messages and not frames: a touch-down, a lift or a cancel sends nothing, so
// Down followed by Move gives one entry. activeFinger is the owner after the last step, with -1
// for none.
struct PlainCase {
    const char* name;
    bool invertX;
    bool invertY;
    std::vector<TouchStep> steps;
    Looks looks;  // every message received
    int activeFinger;
    friend std::ostream& operator<<(std::ostream& os, const PlainCase& c) { return os << c.name; }
};

class PlainLook : public TouchLook, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainLook, DragsOnTheRightHalfTurnByMovementTimesSensitivityAndFrameTime) {
    const PlainCase& c = GetParam();
    // The player comes first because the component searches for the tag in its own Awake. No
    // announcement is needed for this one.
    LookLog& player = MakePlayer();
    auto& look = engine.CreateGameObject("Look").AddComponent<MobileCameraLook>();
    // The inversions can be set after the component is added, as they are read anew for each look.
    look.invertX = c.invertX;
    look.invertY = c.invertY;
    for (const TouchStep& step : c.steps) Play(step);
    ExpectLooks(player.looks, c.looks);
    EXPECT_EQ(look.activeFingerId(), c.activeFinger);
}

// Unlike the other component, y keeps its sign: 30 pixels up give 30 * 0.2 / 60 = 0.1. In the last
// case finger 1 is handled before finger 2 in the frame where finger 2 lands, so it still sends
// one zero as owner. Finger 2 then rests while finger 1 moves, which gives the second zero, and
// its own 10 pixels give the third look. In the case of the lift on the left, both the move and
// the lift are at x = 300 and are skipped, so nothing is sent and the owner stays 1.
INSTANTIATE_TEST_SUITE_P(
    Guide, PlainLook,
    ::testing::Values(
        PlainCase{"DraggingUp", false, false, {Down(1, 900, 300), Move(1, 900, 330)}, {{0, 30 * kPerPixel}}, 1},
        PlainCase{"DraggingUpWithInvertYLooksDown", false, true, {Down(1, 900, 300), Move(1, 900, 330)},
                  {{0, -30 * kPerPixel}}, 1},
        PlainCase{"InvertXNegatesTheHorizontal", true, false, {Down(1, 900, 300), Move(1, 960, 300)},
                  {{-60 * kPerPixel, 0}}, 1},
        PlainCase{"ARestingFingerSendsZero", false, false, {Down(1, 900, 300), Rest(), Rest()}, {{0, 0}, {0, 0}}, 1},
        PlainCase{"TheLeftHalfIsNotLookedAt", false, false, {Down(1, 300, 300), Move(1, 340, 300)}, {}, -1},
        PlainCase{"TheLiftFreesTheFingerAndSendsNothing", false, false,
                  {Down(1, 900, 300), Move(1, 910, 300), Up(1, 910, 300)}, {{10 * kPerPixel, 0}}, -1},
        PlainCase{"AnOwnerLiftedOnTheLeftHalfStaysTheOwner", false, false,
                  {Down(1, 900, 300), Move(1, 300, 300), Up(1, 300, 300)}, {}, 1},
        PlainCase{"ACanceledTouchKeepsItsFinger", false, false, {Down(1, 900, 300), Cancel(1)}, {}, 1},
        PlainCase{"ANewFingerOnTheRightTakesTheLook", false, false,
                  {Down(1, 900, 300), Down(2, 1000, 400), Move(1, 920, 300), Move(2, 1010, 400)},
                  {{0, 0}, {0, 0}, {10 * kPerPixel, 0}}, 2}),
    [](const auto& test) { return std::string(test.param.name); });

// The finger is still tracked without a receiver; only the message is dropped. An empty error log
// shows that the missing player is accepted quietly.
TEST_F(TouchLook, PlainLookWithoutAPlayerTurnsNothingAndComplainsOfNothing) {
    auto& look = engine.CreateGameObject("Look").AddComponent<MobileCameraLook>();
    for (const TouchStep& step : {Down(1, 900, 300), Move(1, 950, 300)}) Play(step);
    EXPECT_EQ(look.player.get(), nullptr);
    EXPECT_EQ(look.activeFingerId(), 1);
    EXPECT_TRUE(log.TextsAt(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace Game01::Scripts::Player::Tests
