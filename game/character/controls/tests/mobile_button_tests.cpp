// Touch buttons through the headless UI: what each kind sends on press and release, taps within
// one frame, the pause button's single toggle, the tint, and the receiver across re-creations.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/image.h"
#include "game/character/controls/mobile_button.h"
#include "game/character/controls/tests/controls_test_world.h"
#include "game/core/observer.h"

namespace Vellotrix::Mobile::Tests {
namespace {

using InputButton = MobileButton::InputButton;

// Made of the names given to the canvas and to the panel in AddButton. The driver finds the button
// by this path, so the names have to change together and a test should hold a single button.
constexpr const char* kButtonPath = "Canvas/Button";

class MobileButtonTest : public ControlsWorld {
protected:
    // A button of `kind` on an object that wakes once its fields are set.
    MobileButton& AddButton(InputButton kind, engine::GameObject* given = nullptr) {
        engine::GameObject& object = AddPanel("Button", canvas, {100, 100, 80, 80});
        // An inactive object delays the component's waking until SetActive(true), so the button
        // sees its receiver, graphic and colour when it first looks at them. A null `given` leaves
        // it to find the tagged player.
        object.SetActive(false);
        MobileButton& button = object.AddComponent<MobileButton>(kind);
        button.player = engine::MakeHandle(given);
        button.m_TargetGraphic = engine::MakeHandle<engine::Graphic>(object.GetComponent<engine::Image>());
        button.PressedColor = engine::Color::Red();
        object.SetActive(true);
        return button;
    }
    // Press runs a frame of its own, so Hold(0) still puts the release in the frame after the
    // press. The centre is dereferenced unchecked, so the button must already exist.
    void Hold(int frames) {
        driver.Press(*driver.CenterOf(kButtonPath));
        Frames(frames);
        driver.Release();
    }
};

// What separates the gestures is whether the button's update runs between press and release: not
// at all in a tap, once or more in the other two.
enum class Gesture { TapInOneFrame, PressThenRelease, HoldTwoSeconds };

struct ButtonCase {
    const char* name;
    InputButton kind;
    Gesture gesture;
    Journal expected;
    friend std::ostream& operator<<(std::ostream& os, const ButtonCase& c) { return os << c.name; }
};

class MobileButtonSends : public MobileButtonTest, public ::testing::WithParamInterface<ButtonCase> {};

// Pulse kinds send their "was pressed" flag on both press and release, and the button's update
// clears it. In a one-frame tap the release comes before that update, so "true" is sent twice; a
// frame later it is "false". Crouch and zoom send whether they are held, so their release sends
// "false" at any speed. Pause sends on the press alone.
TEST_P(MobileButtonSends, TheMessageOfItsKind) {
    const ButtonCase& c = GetParam();
    // The player comes before the button, which can then find it on waking without an
    // announcement.
    MessageLog& player = MakePlayer();
    AddButton(c.kind);
    switch (c.gesture) {
        case Gesture::TapInOneFrame: driver.ClickPath(kButtonPath); break;
        case Gesture::PressThenRelease: Hold(0); break;
        case Gesture::HoldTwoSeconds: Hold(120); break;
    }
    // Idle frames give a late or repeated message the chance to appear, and the comparison of the
    // whole journal would then fail.
    Frames(3);
    EXPECT_EQ(player.lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MobileButtonSends,
    ::testing::Values(
        ButtonCase{"JumpTapSendsTrueTwice", InputButton::Jump, Gesture::TapInOneFrame,
                   {"OnJump true", "OnJump true"}},
        ButtonCase{"JumpReleasedNextFrame", InputButton::Jump, Gesture::PressThenRelease,
                   {"OnJump true", "OnJump false"}},
        ButtonCase{"RollPulse", InputButton::Roll, Gesture::PressThenRelease, {"OnRoll true", "OnRoll false"}},
        ButtonCase{"CrawlPulse", InputButton::Crawl, Gesture::PressThenRelease, {"OnCrawl true", "OnCrawl false"}},
        ButtonCase{"InteractPulse", InputButton::Interact, Gesture::TapInOneFrame,
                   {"OnInteract true", "OnInteract true"}},
        ButtonCase{"DropPulse", InputButton::Drop, Gesture::PressThenRelease, {"OnDrop true", "OnDrop false"}},
        ButtonCase{"AttackPulse", InputButton::Attack, Gesture::TapInOneFrame, {"OnAttack true", "OnAttack true"}},
        ButtonCase{"CrouchHeldTwoSecondsSendsTwice", InputButton::Crouch, Gesture::HoldTwoSeconds,
                   {"OnCrouch true", "OnCrouch false"}},
        ButtonCase{"CrouchTapIsHeldSemantics", InputButton::Crouch, Gesture::TapInOneFrame,
                   {"OnCrouch true", "OnCrouch false"}},
        ButtonCase{"ZoomHeld", InputButton::Zoom, Gesture::HoldTwoSeconds, {"OnZoom true", "OnZoom false"}},
        ButtonCase{"PauseTapTogglesOnce", InputButton::Pause, Gesture::TapInOneFrame, {"MobilePause true"}},
        ButtonCase{"PauseHeldSendsOnPressOnly", InputButton::Pause, Gesture::HoldTwoSeconds, {"MobilePause true"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MobileButtonTest, FlagsAndTintFollowThePress) {
    MakePlayer();
    MobileButton& button = AddButton(InputButton::Crouch);
    const auto& image = *button.gameObject().GetComponent<engine::Image>();
    driver.Press(*driver.CenterOf(kButtonPath));
    // The press came in this frame's input step, before the button's update cleared the pulse.
    EXPECT_TRUE(button.pressing());
    // The pulse is over within the frame of the press, while `pressing` lasts until the release.
    EXPECT_FALSE(button.wasPressed());
    EXPECT_EQ(image.color(), engine::Color::Red());
    driver.Release();
    EXPECT_FALSE(button.pressing());
    EXPECT_EQ(image.color(), engine::Color::White());
}

// Hiding a held button counts as letting go. The "false" must arrive at once, with no frame run,
// or the player would stay crouched with no button left to release.
TEST_F(MobileButtonTest, HiddenWhileHeldItLetsGo) {
    MessageLog& player = MakePlayer();
    MobileButton& button = AddButton(InputButton::Crouch);
    driver.Press(*driver.CenterOf(kButtonPath));
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.pressing());
    EXPECT_EQ(player.lines, (Journal{"OnCrouch true", "OnCrouch false"}));
}

// The button already holds the first player when that one is destroyed. The announcement comes
// before the next frame, while the old object may still exist, and the button must switch all the
// same.
TEST_F(MobileButtonTest, FollowsTheReCreatedPlayer) {
    MessageLog& first = MakePlayer();
    MobileButton& button = AddButton(InputButton::Jump);
    EXPECT_EQ(button.receiver(), &first.gameObject());

    engine.Destroy(first.gameObject());
    MessageLog& second = MakePlayer();
    Observer::Instance().Notify("PlayerInit");
    driver.ClickPath(kButtonPath);
    EXPECT_EQ(button.receiver(), &second.gameObject());
    // A tap within one frame, so the pulse reads true on press and release alike.
    EXPECT_EQ(second.lines, (Journal{"OnJump true", "OnJump true"}));
}

TEST_F(MobileButtonTest, AGivenReceiverIsKeptWhileItLives) {
    // The holder carries no "Player" tag, so the button can reach it only through the handle it is
    // given.
    MessageLog& pauseHolder = engine.CreateGameObject("PauseHolder").AddComponent<MessageLog>();
    MobileButton& button = AddButton(InputButton::Pause, &pauseHolder.gameObject());
    MessageLog& player = MakePlayer();
    // Announcing a player while the given receiver lives must change nothing; the empty journal
    // below confirms it.
    Observer::Instance().Notify("PlayerInit");
    driver.ClickPath(kButtonPath);
    EXPECT_EQ(pauseHolder.lines, Journal{"MobilePause true"});
    EXPECT_TRUE(player.lines.empty());

    // Once it is gone, the next announced player takes its place.
    engine.Destroy(pauseHolder.gameObject());
    // The frame completes the destruction. Without it the holder would still be alive at the
    // announcement and would be kept as the receiver.
    Frame();
    Observer::Instance().Notify("PlayerInit");
    EXPECT_EQ(button.receiver(), &player.gameObject());
}

TEST_F(MobileButtonTest, WithoutAPlayerNothingIsSent) {
    MobileButton& button = AddButton(InputButton::Jump);
    // The click itself succeeds, so it is the absence of a receiver that keeps the message from
    // being sent.
    EXPECT_TRUE(driver.ClickPath(kButtonPath));
    EXPECT_EQ(button.receiver(), nullptr);
    MessageLog& late = MakePlayer();
    Observer::Instance().Notify("PlayerInit");
    driver.ClickPath(kButtonPath);
    // Two lines are the later tap's own pair, so the earlier tap was dropped and not stored for
    // the player to come.
    EXPECT_EQ(late.lines.size(), 2u);
}

}  // namespace
}  // namespace Vellotrix::Mobile::Tests
