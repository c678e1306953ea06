// Hit points: damage, death events, healing, their order and saturating arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "game/character/health/health.h"

namespace Vellotrix::Components {
namespace {

using Journal = std::vector<std::string>;

class HealthTest : public ::testing::Test {
protected:
    // The listeners write to one journal, so its order is the order in which Health raises its
    // events. The step has to come before the tests: Start refills the hit points and would undo a
    // value set earlier.
    HealthTest() {
        health.OnDead.Add([this] { journal.push_back("dead"); });
        health.OnCharacterDeath.Add([this] { journal.push_back("death"); });
        health.OnHealthChanged.Add([this] { journal.push_back("changed"); });
        engine.StepSeconds(0.02);  // Start: full health, one change
        journal.clear();
    }
    // Brings the hit points to `hp` without raising anything the test reads.
    void SetHitPoints(int hp) {
        // The difference is dealt as damage, negative when the target is higher: from 100, a
        // target of 40 deals 60 and a target of 150 deals -50. Reaching 0 raises the death events
        // too, which is why the journal is cleared afterwards.
        health.Damage(health.CurrentHP() - hp);
        journal.clear();
    }

    engine::Engine engine;
    Health& health = engine.CreateGameObject("Player").AddComponent<Health>();
    Journal journal;
};

// The hit before the first step lowers 250 to 200, so the final 250 proves that Start refills. The
// counter is reset after that hit, leaving the one change that Start raises.
TEST_F(HealthTest, StartsFullAndAnnouncesIt) {
    engine::Engine other;
    Health& fresh = other.CreateGameObject("Bot").AddComponent<Health>(250);
    int changes = 0;
    fresh.OnHealthChanged.Add([&] { ++changes; });
    fresh.Damage(50);
    changes = 0;
    other.StepSeconds(0.02);
    EXPECT_EQ(fresh.CurrentHP(), 250);
    EXPECT_EQ(fresh.MaxHP(), 250);
    EXPECT_EQ(changes, 1);
}

// The damages are dealt in order, and the journal must match the whole sequence of events, not
// just contain them.
struct DamageCase {
    const char* name;
    int startHP;
    std::vector<int> damages;
    int expectedHP;
    Journal expectedJournal;
    friend std::ostream& operator<<(std::ostream& os, const DamageCase& c) { return os << c.name; }
};

class HealthDamage : public HealthTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(HealthDamage, ChangesHitPointsAndRaisesEventsInOrder) {
    const DamageCase& c = GetParam();
    SetHitPoints(c.startHP);
    for (int damage : c.damages) health.Damage(damage);
    EXPECT_EQ(health.CurrentHP(), c.expectedHP);
    EXPECT_EQ(journal, c.expectedJournal);
}

// Death events come before the change event of the same hit. At the limits, 100 minus INT_MIN
// would be 2147483748, above the INT_MAX of 2147483647, so it stays at INT_MAX, and a second such
// hit keeps it there. INT_MAX damage at 100 gives -2147483547, which is raised to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthDamage,
    ::testing::Values(
        DamageCase{"FiftyTwiceKills", 100, {50, 50}, 0, {"changed", "dead", "death", "changed"}},
        DamageCase{"OverkillStopsAtZero", 30, {80}, 0, {"dead", "death", "changed"}},
        DamageCase{"HitWhileDeadDiesAgain", 0, {30}, 0, {"dead", "death", "changed"}},
        DamageCase{"ZeroDamageOnlyChanges", 40, {0}, 40, {"changed"}},
        DamageCase{"NegativeDamageHealsPastMaximum", 100, {-50}, 150, {"changed"}},
        DamageCase{"HugeDamageDoesNotWrap", 100, {INT_MAX}, 0, {"dead", "death", "changed"}},
        DamageCase{"MostNegativeDamageSaturates", 100, {INT_MIN, INT_MIN}, INT_MAX, {"changed", "changed"}},
        DamageCase{"HugeDamageFromTheTopKills", INT_MAX, {INT_MAX}, 0, {"dead", "death", "changed"}}),
    [](const auto& param) { return std::string(param.param.name); });

struct RestoreCase {
    const char* name;
    int startHP;
    int restore;
    int expectedHP;
    friend std::ostream& operator<<(std::ostream& os, const RestoreCase& c) { return os << c.name; }
};

class HealthRestore : public HealthTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(HealthRestore, HealsUpToTheMaximum) {
    const RestoreCase& c = GetParam();
    SetHitPoints(c.startHP);
    health.RestoreHealth(c.restore);
    EXPECT_EQ(health.CurrentHP(), c.expectedHP);
    // One change event even when the amount is cut at the maximum, and no death event, also when
    // healing starts from 0.
    EXPECT_EQ(journal, Journal{"changed"});
}

// 40 + 500 is cut to 100, while 40 + 25 stays 65. 90 + INT_MAX would overflow if it were added
// before the cut. Hit points above the maximum are brought down to it, so restoring can also lower
// them.
INSTANTIATE_TEST_SUITE_P(Cases, HealthRestore,
                         ::testing::Values(RestoreCase{"FiveHundredAtForty", 40, 500, 100},
                                           RestoreCase{"PartOfTheWay", 40, 25, 65},
                                           RestoreCase{"BringsTheDeadBack", 0, 10, 10},
                                           RestoreCase{"HugeAmountDoesNotWrap", 90, INT_MAX, 100},
                                           RestoreCase{"AboveMaximumComesDown", INT_MAX, INT_MAX, 100}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HealthTest, RestoreFullHealthRefillsAndAnnounces) {
    SetHitPoints(0);
    health.RestoreFullHealth();
    EXPECT_EQ(health.CurrentHP(), 100);
    EXPECT_FALSE(health.IsDead());
    EXPECT_EQ(journal, Journal{"changed"});
}

TEST_F(HealthTest, MaximumBelowOneIsRefused) {
    // Has to exist before the calls whose warnings it captures.
    engine::CapturingLogSink log;
    health.SetMaxHealthPoints(0);
    health.SetMaxHealthPoints(-5);
    EXPECT_EQ(health.MaxHP(), 100);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a maximum of 0 hit points is refused"));
    health.SetMaxHealthPoints(40);
    // The refill shows that the accepted maximum is in use: 40, not the earlier 100.
    health.RestoreFullHealth();
    EXPECT_EQ(health.CurrentHP(), 40);
}

}  // namespace
}  // namespace Vellotrix::Components
