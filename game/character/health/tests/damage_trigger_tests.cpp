// Damage volumes on the real physics triggers: one hit per entry, the ignored tag, the switch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/character/health/damage_trigger.h"
#include "game/character/health/health.h"

namespace Vellotrix::Components {
namespace {

// The box reaches 1 m from the origin on each axis, so z = -5 is well clear of it and the origin
// is its centre.
constexpr engine::Vector3 kOutside{0, 0, -5};
constexpr engine::Vector3 kInside{0, 0, 0};

// A 2 m trigger box at the origin and a kinematic ball that the test moves in and out.
class DamageTriggerTest : public ::testing::Test {
protected:
    // The closing step lets the physics see the ball outside first, so that the later move to the
    // centre counts as an entry.
    DamageTriggerTest() {
        engine::PhysicsWorld::Of(engine);
        engine::GameObject& zone = engine.CreateGameObject("Spikes");
        zone.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3{2, 2, 2}).SetIsTrigger(true);
        trigger = &zone.AddComponent<DamageTrigger>();
        ball.transform().SetPosition(kOutside);
        ball.AddComponent<engine::SphereCollider>();
        ball.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        Step();
    }
    void Step() { engine.StepSeconds(0.02); }
    // Setting the position alone raises no trigger event; the step lets the physics compare the
    // new place with the last one.
    void MoveBall(engine::Vector3 position) {
        ball.transform().SetPosition(position);
        Step();
    }

    // Must stay declared before ball, whose initializer creates an object in it.
    engine::Engine engine;
    engine::GameObject& ball = engine.CreateGameObject("Ball");
    DamageTrigger* trigger = nullptr;
};

// The default damage is 50: the first entry takes 100 to 50, ten more steps inside take nothing,
// and leaving and entering again takes 50 to 0.
TEST_F(DamageTriggerTest, EachEntryHurtsOnceWhateverTheStay) {
    Health& health = ball.AddComponent<Health>();
    Step();
    MoveBall(kInside);
    EXPECT_EQ(health.CurrentHP(), 50);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(health.CurrentHP(), 50);
    MoveBall(kOutside);
    MoveBall(kInside);
    EXPECT_EQ(health.CurrentHP(), 0);
}

struct EntryCase {
    const char* name;
    std::string ballTag;
    std::string ignoreTag;
    bool triggerEnabled;
    int damagePoints;
    int expectedHP;
    // Lets a failing case print its name instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const EntryCase& c) { return os << c.name; }
};

class DamageTriggerEntry : public DamageTriggerTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DamageTriggerEntry, HurtsOnlyWhatItShould) {
    const EntryCase& c = GetParam();
    ball.SetTag(c.ballTag);
    Health& health = ball.AddComponent<Health>();
    trigger->ignoreTag = c.ignoreTag;
    trigger->DamagePoints = c.damagePoints;
    // Tag, damage and switch are all set while the ball is still outside, because the hit is
    // decided on entry.
    trigger->SetEnabled(c.triggerEnabled);
    Step();
    MoveBall(kInside);
    EXPECT_EQ(health.CurrentHP(), c.expectedHP);
}

// Each case starts at 100 hit points and enters once. A hit of 50 leaves 50, an ignored tag or a
// disabled trigger leaves 100, and 130 stops at 0 instead of -30.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTriggerEntry,
    ::testing::Values(EntryCase{"NoIgnoredTag", "Player", "", true, 50, 50},
                      EntryCase{"IgnoredTagPassesUnharmed", "Bot", "Bot", true, 50, 100},
                      EntryCase{"OtherTagIsHurt", "Player", "Bot", true, 50, 50},
                      EntryCase{"DisabledTriggerHurtsNobody", "Player", "", false, 50, 100},
                      EntryCase{"OwnDamagePoints", "Player", "", true, 130, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// The volume must accept a collider that has no Health and must not give it one.
TEST_F(DamageTriggerTest, ColliderWithoutHealthIsLeftAlone) {
    MoveBall(kInside);
    EXPECT_EQ(ball.GetComponent<Health>(), nullptr);
}

}  // namespace
}  // namespace Vellotrix::Components
