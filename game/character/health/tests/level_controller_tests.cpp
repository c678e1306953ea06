// Level restart: the reload after the player's death, one at a time, on game time, and the
// player followed through a rebirth.
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/character/health/health.h"
#include "game/character/health/level_controller.h"
#include "game/core/observer.h"

namespace Vellotrix::Controller {
namespace {

using Components::Health;

// The scene "Level": a player tagged "Player" with its health, and a level controller. Every
// build of the scene is counted.
class LevelControllerTest : public ::testing::Test {
protected:
    LevelControllerTest() {
        // The player is made before the controller, so the controller's Awake finds it by tag
        // without any announcement. A reload runs this function again, which is what builds
        // counts.
        engine.RegisterScene("Level", [this](engine::Engine& e) {
            ++builds;
            MakePlayer(e);
            e.CreateGameObject("LevelController").AddComponent<LevelController>();
        });
        engine.LoadSceneNow("Level");
        Frame();
    }
    static Health& MakePlayer(engine::Engine& e) {
        engine::GameObject& player = e.CreateGameObject("Player");
        player.SetTag("Player");
        return player.AddComponent<Health>();
    }
    // Looked up on every call, since a reload replaces the controller and a kept reference would
    // point to the old one.
    LevelController& controller() const { return *engine.FindObjectOfType<LevelController>(); }
    Health& playerHealth() const { return *controller().playerHealth(); }
    void Frame() { engine.StepSeconds(0.1); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    engine::Engine engine;
    int builds = 0;
};

// The flag is set within the Damage call, before any frame. 29 frames of 0.1 s make 2.9 s, too
// early; two more make 3.1 s, and the second build has happened.
TEST_F(LevelControllerTest, ReloadsTheActiveSceneThreeSecondsAfterDeath) {
    playerHealth().Damage(100);
    EXPECT_TRUE(controller().restarting());
    Frames(29);
    EXPECT_EQ(builds, 1);
    Frames(2);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(controller().restarting());  // the new scene's controller
    EXPECT_EQ(playerHealth().CurrentHP(), 100);
}

// The deaths fall at 0 s and 1 s. The reload is checked at 3.5 s; a second one would come at about
// 4 s, and the last 30 frames run to 6.5 s to rule it out.
TEST_F(LevelControllerTest, TwoDeathsWithinTheDelayReloadOnce) {
    playerHealth().Damage(100);
    Frames(10);
    playerHealth().Damage(100);
    Frames(25);
    EXPECT_EQ(builds, 2);
    Frames(30);
    EXPECT_EQ(builds, 2);
}

// 50 frames at time scale 0 add no game time, so the full 3 s are still to wait once the scale is
// back at 1.
TEST_F(LevelControllerTest, TheDelayCountsGameTime) {
    engine.time().SetTimeScale(0.0f);
    playerHealth().Damage(100);
    Frames(50);
    EXPECT_EQ(builds, 1);
    engine.time().SetTimeScale(1.0f);
    Frames(31);
    EXPECT_EQ(builds, 2);
}

TEST_F(LevelControllerTest, ARebornPlayerIsWatchedInsteadOfTheDestroyedOne) {
    engine::GameObject& old = *controller().player;
    engine.Destroy(old);
    Health& reborn = MakePlayer(engine);
    // Sent without a payload while the old body is still waiting to be destroyed, so the tracker
    // has to search by tag and pass over that body.
    Observer::Instance().Notify("PlayerInit");
    Frame();
    EXPECT_EQ(controller().playerHealth(), &reborn);
    reborn.Damage(100);
    Frames(31);
    EXPECT_EQ(builds, 2);
}

TEST_F(LevelControllerTest, AnUnknownSceneIsReportedAndNothingLoads) {
    engine::CapturingLogSink log;
    controller().LoadScene("Nowhere");
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no scene named 'Nowhere'"));
    EXPECT_EQ(builds, 1);
}

// No frame is stepped: the controller already listens once AddComponent returns, and the
// announcement reaches it directly. The Health is added before the notice because the controller
// looks it up at that moment.
TEST(LevelControllerWithoutPlayer, WaitsForThePlayerToBeAnnounced) {
    engine::Engine engine;
    LevelController& controller = engine.CreateGameObject("LevelController").AddComponent<LevelController>();
    EXPECT_EQ(controller.playerHealth(), nullptr);
    engine::GameObject& player = engine.CreateGameObject("Player");
    player.SetTag("Player");
    Health& health = player.AddComponent<Health>();
    Observer::Instance().Notify("PlayerInit");
    EXPECT_EQ(controller.playerHealth(), &health);
}

}  // namespace
}  // namespace Vellotrix::Controller
