// The health bar: fill fraction, redraws on change, and following the player across re-creations.
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/ui/image.h"
#include "game/character/health/health.h"
#include "game/character/health/health_bar_ui.h"
#include "game/core/observer.h"

namespace Vellotrix::UI {
namespace {

using Components::Health;

class HealthBarTest : public ::testing::Test {
protected:
    Health& MakePlayer() {
        engine::GameObject& player = engine.CreateGameObject("Player");
        player.SetTag("Player");
        return player.AddComponent<Health>();
    }
    // A bar on an inactive object, so its fields are set before it wakes.
    HealthBarUI& MakeBar(Health* shown) {
        engine::GameObject& object = engine.CreateGameObject("HealthBar");
        object.SetActive(false);
        HealthBarUI& bar = object.AddComponent<HealthBarUI>();
        bar.healthBar = engine::MakeHandle(image);
        bar.characterHealth = engine::MakeHandle(shown);
        object.SetActive(true);
        return bar;
    }
    void Frame() { engine.StepSeconds(0.02); }
    float Fill() const { return image.fillAmount(); }

    engine::Engine engine;
    engine::Image& image = engine.CreateGameObject("Fill").AddComponent<engine::Image>();
};

TEST_F(HealthBarTest, ShowsTheFractionAndRedrawsOnEveryChange) {
    Health& health = MakePlayer();
    MakeBar(&health);
    Frame();
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    health.Damage(75);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    health.RestoreHealth(10);
    EXPECT_FLOAT_EQ(Fill(), 0.35f);
    health.Damage(-200);  // above the maximum: the image keeps its fill within 0..1
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST_F(HealthBarTest, DisabledBarStandsStillAndCatchesUpWhenEnabled) {
    Health& health = MakePlayer();
    HealthBarUI& bar = MakeBar(&health);
    Frame();
    bar.SetEnabled(false);
    health.Damage(50);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    bar.SetEnabled(true);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

TEST_F(HealthBarTest, WithoutHealthItFollowsThePlayerThroughARebirth) {
    Health& first = MakePlayer();
    MakeBar(nullptr);
    Frame();
    first.Damage(40);
    EXPECT_FLOAT_EQ(Fill(), 0.6f);

    // A rebirth: the old body goes, a new one is created and announced in the same frame.
    engine.Destroy(first.gameObject());
    Health& second = MakePlayer();
    second.SetMaxHealthPoints(200);
    Observer::Instance().Notify("PlayerInit");
    Frame();
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    second.Damage(150);
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
}

TEST_F(HealthBarTest, GivenHealthIsKeptWhenAPlayerIsAnnounced) {
    Health& bot = engine.CreateGameObject("Bot").AddComponent<Health>();
    MakeBar(&bot);
    Frame();
    MakePlayer();
    Observer::Instance().Notify("PlayerInit");
    bot.Damage(30);
    EXPECT_FLOAT_EQ(Fill(), 0.7f);
}

}  // namespace
}  // namespace Vellotrix::UI
