// Tutorial hints on the real physics triggers: hidden at first, shown while the player stands in
// the volume, untouched by anything else.
#include <gtest/gtest.h>

#include "engine/kernel/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/character/controls/tutorial_trigger.h"

namespace Vellotrix::Tutorial {
namespace {

// The zone stands at the origin with a 2 x 2 x 2 box, so five units along z is well clear of it.
constexpr engine::Vector3 kOutside{0, 0, -5};
constexpr engine::Vector3 kInside{0, 0, 0};

class TutorialTriggerTest : public ::testing::Test {
protected:
    // The zone stays inactive until the hint is assigned, because the trigger hides its hint on
    // waking. Woken earlier, it would find an empty handle and leave the hint visible.
    TutorialTriggerTest() {
        engine::PhysicsWorld::Of(engine);
        engine::GameObject& zone = engine.CreateGameObject("JumpHintZone");
        zone.SetActive(false);
        zone.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3{2, 2, 2}).SetIsTrigger(true);
        zone.AddComponent<TutorialTrigger>().targetTutorial = engine::MakeHandle(&hint);
        zone.SetActive(true);
    }
    // Starts outside and takes one step there, so a later move into the zone is a real entry. The
    // kinematic body keeps physics from moving the walker between the test's own moves.
    engine::GameObject& Walker(const char* name, const char* tag) {
        engine::GameObject& walker = engine.CreateGameObject(name);
        walker.SetTag(tag);
        walker.transform().SetPosition(kOutside);
        walker.AddComponent<engine::SphereCollider>();
        walker.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        Step();
        return walker;
    }
    // Setting the position raises no trigger event by itself; the step lets physics notice the
    // change.
    void MoveTo(engine::GameObject& walker, engine::Vector3 position) {
        walker.transform().SetPosition(position);
        Step();
    }
    void Step() { engine.StepSeconds(0.02); }

    engine::Engine engine;
    engine::GameObject& hint = engine.CreateGameObject("JumpHint");
};

TEST_F(TutorialTriggerTest, ShowsTheHintWhileThePlayerIsInside) {
    EXPECT_FALSE(hint.activeSelf());
    engine::GameObject& player = Walker("Player", "Player");
    MoveTo(player, kInside);
    EXPECT_TRUE(hint.activeSelf());
    // A move within the volume must not count as leaving.
    MoveTo(player, {0.2f, 0, 0.3f});
    EXPECT_TRUE(hint.activeSelf());
    MoveTo(player, kOutside);
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(TutorialTriggerTest, OthersDoNotShowOrHideIt) {
    engine::GameObject& bot = Walker("Bot", "Bot");
    MoveTo(bot, kInside);
    EXPECT_FALSE(hint.activeSelf());

    engine::GameObject& player = Walker("Player", "Player");
    MoveTo(player, kInside);
    // The bot's exit reaches the same trigger while the player is still inside, so this fails if
    // the tag is checked on entry alone.
    MoveTo(bot, kOutside);
    EXPECT_TRUE(hint.activeSelf());
}

}  // namespace
}  // namespace Vellotrix::Tutorial
