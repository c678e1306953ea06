// The first-run hint: shown by the HUD while the tutorial is not complete, gone at the first touch
// anywhere (or primary mouse press) with the profile's flag set, and kept hidden by later shows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/ui/hud/in_game_ui_template.h"
#include "game/ui/hud/tests/hud_test_world.h"
#include "game/ui/master_ui.h"

namespace Game01::Scripts::UI::InGame::Tests {
namespace {

// The flag gives both expectations at once: the hint is gone and the profile flag is set, or
// neither has happened.
struct TouchCase {
    const char* name;
    std::function<void(engine::InputModule&)> touch;
    bool dismisses;
    friend std::ostream& operator<<(std::ostream& os, const TouchCase& c) { return os << c.name; }
};

// HudWorld is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class FirstTouch : public HudWorld, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(FirstTouch, TheFirstTouchAnywhereHidesTheHintAndCompletesTheTutorial) {
    const TouchCase& c = GetParam();
    ShowHud();
    Run(0.2);
    // Stops the case here if the hint never appeared, since a missing hint would otherwise look
    // like a dismissed one.
    ASSERT_TRUE(PartActive(HudPaths::kTutorial)) << "a first run shows the hint";

    c.touch(input);
    Frame();
    Frame();
    EXPECT_EQ(PartActive(HudPaths::kTutorial), !c.dismisses);
    EXPECT_EQ(Profile().saveData.completeTutorial, c.dismisses);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, FirstTouch,
    ::testing::Values(
        TouchCase{"AFingerOnTheLeft", [](engine::InputModule& in) { in.TouchDown(1, {100, 100}); }, true},
        TouchCase{"AFingerOnAButton", [](engine::InputModule& in) { in.TouchDown(2, {1190, 130}); }, true},
        TouchCase{"APrimaryClick",
                  [](engine::InputModule& in) {
                      // Press and release both arrive before the next frame, so a click that is
                      // already over when the hint polls the input must still count.
                      in.MouseButtonDown(engine::MouseButton::Left, {640, 360});
                      in.MouseButtonUp(engine::MouseButton::Left, {640, 360});
                  },
                  true},
        TouchCase{"ARightClickIsNoTouch",
                  [](engine::InputModule& in) { in.MouseButtonDown(engine::MouseButton::Right, {640, 360}); }, false},
        TouchCase{"AKeyIsNoTouch", [](engine::InputModule& in) { in.KeyDown(engine::Key::Space); }, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Shows the HUD again in both ways, directly and behind the fade, because each could bring the
// hint back.
TEST_F(HudWorld, AfterTheFirstTouchLaterShowsKeepTheHintHidden) {
    ShowHud();
    input.TouchDown(1, {640, 360});
    Frame();
    input.TouchUp(1, {640, 360});
    Frame();
    ShowHud();
    MasterUI::Global->ShowTransit<InGameUI>();
    // The fade takes 0.3 s each way and the show happens between the halves, so one second covers
    // the whole transition.
    Run(1.0);
    EXPECT_FALSE(PartActive(HudPaths::kTutorial));
}

// The flag is set before the first show, which is when the HUD decides about the hint; no touch is
// involved.
TEST_F(HudWorld, AProfileWithTheTutorialDoneNeverShowsTheHint) {
    Profile().saveData.completeTutorial = true;
    ShowHud();
    EXPECT_FALSE(PartActive(HudPaths::kTutorial));
}

}  // namespace
}  // namespace Game01::Scripts::UI::InGame::Tests
