// Pause: the time scale, the menu, the cursor, the three inputs, and the touch pause button
// toggling once per tap.
#include <gtest/gtest.h>

#include "engine/input/input_bindings.h"
#include "engine/input/input_module.h"
#include "game/character/controls/mobile_button.h"
#include "game/character/controls/pause_component.h"
#include "game/character/controls/tests/controls_test_world.h"

namespace Vellotrix::Components {
namespace {

using Mobile::MobileButton;

// The HUD's world with the input module (added first, as the desktop program does), a pause
// component on the player and a pause menu.
class PauseTest : public Mobile::Tests::ControlsWorld {
protected:
    PauseTest() {
        input.SetCursorVisible(false);
        input.SetCursorLocked(true);
        player.SetTag("Player");
        player.SetActive(false);
        pause = &player.AddComponent<PauseComponent>();
        pause->pauseMenu = engine::MakeHandle(&menu);
        player.SetActive(true);
        Frame();  // Start remembers the cursor
    }
    bool Paused() const { return engine.time().timeScale() == 0.0f; }

    engine::InputModule& input = engine.AddModule<engine::InputModule>(engine, engine::DefaultInputBindings());
    engine::GameObject& player = engine.CreateGameObject("Player");
    engine::GameObject& menu = engine.CreateGameObject("PauseMenu");
    PauseComponent* pause = nullptr;
};

TEST_F(PauseTest, MobilePauseTogglesOnTrueOnly) {
    player.SendMessage("MobilePause", false);
    EXPECT_FALSE(pause->isPaused());
    EXPECT_FALSE(Paused());

    player.SendMessage("MobilePause", true);
    EXPECT_TRUE(pause->isPaused());
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_TRUE(input.cursorVisible());
    EXPECT_FALSE(input.cursorLocked());

    player.SendMessage("MobilePause", true);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(menu.activeSelf());
    // The cursor as it was when the component started: hidden and locked.
    EXPECT_FALSE(input.cursorVisible());
    EXPECT_TRUE(input.cursorLocked());
}

TEST_F(PauseTest, OnPauseSetsTheValueItIsGiven) {
    player.SendMessage("OnPause", true);
    player.SendMessage("OnPause", true);
    EXPECT_TRUE(Paused());
    player.SendMessage("OnPause", false);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(menu.activeSelf());
}

TEST_F(PauseTest, TheDesktopPauseKeyTogglesAlsoWhilePaused) {
    input.KeyDown(engine::Key::Escape);
    input.KeyUp(engine::Key::Escape);
    Frame();
    EXPECT_TRUE(Paused());
    Frames(3);
    EXPECT_TRUE(Paused());
    input.KeyDown(engine::Key::P);
    Frame();
    EXPECT_FALSE(Paused());
}

TEST_F(PauseTest, GoingAwayWhilePausedResumesTheGame) {
    player.SendMessage("MobilePause", true);
    engine.Destroy(player);
    Frame();
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(input.cursorVisible());
}

TEST_F(PauseTest, ThePauseButtonTogglesOncePerTap) {
    engine::GameObject& buttonObject = AddPanel("PauseButton", canvas, {10, 600, 60, 60});
    buttonObject.AddComponent<MobileButton>(MobileButton::InputButton::Pause);
    driver.ClickPath("Canvas/PauseButton");
    EXPECT_TRUE(Paused());
    driver.ClickPath("Canvas/PauseButton");
    EXPECT_FALSE(Paused());
    driver.Press(*driver.CenterOf("Canvas/PauseButton"));
    Frames(10);
    driver.Release();
    EXPECT_TRUE(Paused());
}

}  // namespace
}  // namespace Vellotrix::Components
