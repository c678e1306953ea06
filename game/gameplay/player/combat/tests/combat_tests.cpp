// The slap and the hit reaction on the real player character, against real bots: readiness,
// the cone and the window of the hit test, the stagger and the dropped figure, and a bot's swing
// landing on the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/math/quaternion.h"
#include "engine/testing/case_printer.h"
#include "game/character/core/ability_scheduler.h"
#include "game/character/core/cs_player_controller.h"
#include "game/character/core/mover.h"
#include "game/testing/bases_test_helpers.h"
#include "game/gameplay/bases/base/warehouse_control.h"
#include "game/gameplay/bases/base/warehouse_slot.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/bots/bot_control.h"
#include "game/gameplay/bots/states/bot_attack_in_base_state.h"
#include "game/gameplay/bots/states/bot_hit_state.h"
#include "game/gameplay/bots/states/bot_lock_base_state.h"
#include "game/gameplay/bots/tests/bots_world.h"
#include "game/gameplay/player/combat/combat_parts.h"
#include "game/gameplay/player/combat/player_attack.h"
#include "game/gameplay/player/combat/player_hit.h"
#include "game/gameplay/player/core/player_custom_control.h"
#include "game/gameplay/player/core/player_prefab.h"

namespace Game01::Scripts::Player {
namespace {

using ::engine::testing::PrintTo;
using BotBehaviour::BotHitState;
using BotBehaviour::Tests::BotsWorld;
using engine::Vector3;
using Warehouse::Tests::CaseName;

// Open ground between the bases and the belt.
constexpr Vector3 kArena{-30.0f, 0.0f, -12.0f};

// Loads the whole game with the combat parts on the player, then keeps the bots disabled so that
// nothing moves or swings unless a test asks for it. Tests put the characters in place, trigger a
// slap or a hit and read the result from the scheduler, the bots' states and the recorded
// analytics and sounds.
class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before LoadGame, so that the player object is built with PlayerAttack and
        // PlayerHit on it; the lookups below depend on them.
        RegisterPlayerPrefab(world.engine, {{[](engine::GameObject& player) { AddCombatParts(player); }}});
        world.LoadGame();
        control = world.engine.FindObjectOfType<PlayerCustomControl>();
        ASSERT_NE(control, nullptr);
        attack = control->gameObject().GetComponent<PlayerAttack>();
        hit = control->gameObject().GetComponent<PlayerHit>();
        scheduler = control->gameObject().GetComponent<Vellotrix::AbilityScheduler>();
        cs = control->gameObject().GetComponent<Vellotrix::Controller::CSPlayerController>();
        ASSERT_TRUE(attack != nullptr && hit != nullptr && scheduler != nullptr && cs != nullptr);
        // The bots stand where the tests put them.
        for (BotControl* bot : world.Bots()) bot->SetEnabled(false);
        world.StopConveyor();
        PlacePlayer(kArena, 0.0f);
        // Done last, so that events and sounds from loading and placing do not enter a test's
        // counts.
        world.bases.ClearRecords();
    }

    void PlacePlayer(Vector3 point, float yaw) {
        control->gameObject().GetComponent<Vellotrix::Components::Mover>()->SetPosition(point);
        control->transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        // Lets the character settle on the ground. A slap cannot start until the body reports that
        // it is grounded.
        world.Run(0.3);
    }
    // A bot `distance` metres from the player, `degrees` to the right of its facing.
    BotControl& BotAt(std::size_t which, float degrees, float distance) {
        BotControl& bot = *world.Bots().at(which);
        // The angle is applied to the forward axis first and the player's rotation after it, so it
        // is relative to the facing. With yaw 0, 90 degrees and 1.5 m put the bot 1.5 m along +X.
        // Place the player first, because its position and rotation are read here.
        const Vector3 direction = control->transform().rotation() * (engine::Quaternion::Euler(0.0f, degrees, 0.0f) * Vector3::Forward());
        world.Teleport(bot, control->transform().position() + direction * distance);
        return bot;
    }
    // Counts whole names, so "attack", sent when a swing starts, is kept apart from "attack_bot",
    // sent for each hit.
    long Events(const std::string& name) const {
        const std::vector<std::string> names = world.bases.AnalyticsNames();
        return std::count(names.begin(), names.end(), name);
    }
    // The same sound also plays when the player is hit, so clear the records before counting slaps
    // on bots.
    long Slaps() const {
        const std::vector<std::string> sounds = world.bases.Sounds();
        return std::count(sounds.begin(), sounds.end(), "sfx_slap");
    }
    // Goes through the player's input message, so the slap starts on a later frame and only if the
    // ability is ready. The press lasts for one pass and is not kept.
    void Press() { control->gameObject().SendMessage("OnAttack", true); }
    bool Current(const Vellotrix::Abilities::AbstractAbility* ability) const { return scheduler->CurrentAbility() == ability; }
    // Hit changes the bot's state at once, so this also works for a disabled bot and without
    // running a frame.
    static bool Staggers(const BotControl& bot) { return bot.FSM().IsCurrentState<BotHitState>(); }

    BotsWorld world{9};
    PlayerCustomControl* control = nullptr;
    PlayerAttack* attack = nullptr;
    PlayerHit* hit = nullptr;
    Vellotrix::AbilityScheduler* scheduler = nullptr;
    Vellotrix::Controller::CSPlayerController* cs = nullptr;
};

// The cone: within 2 m (the collider touching the sphere) and 45 degrees of the facing.
struct ConeCase {
    std::string name;
    float degrees;
    float distance;
    bool hit;
};

class SlapCone : public CombatTest, public ::testing::WithParamInterface<ConeCase> {};

// Calls the hit test directly, so that only the geometry matters and not the timing of the
// animation.
TEST_P(SlapCone, HitsABotOnlyInsideTheSphereAndTheCone) {
    const ConeCase& c = GetParam();
    BotControl& bot = BotAt(0, c.degrees, c.distance);
    world.bases.ClearRecords();
    EXPECT_EQ(attack->Attack(), c.hit ? 1 : 0);
    EXPECT_EQ(Staggers(bot), c.hit);
    EXPECT_EQ(Events("attack_bot"), c.hit ? 1 : 0);
    EXPECT_EQ(Slaps(), c.hit ? 1 : 0);
}

// Half of the 90-degree cone is 45, so 40 degrees on either side is hit and 50 is not. "Behind" is
// well inside the sphere at 1 m and is turned down by the angle alone; "OutsideTheSphere" is
// straight ahead and is turned down by distance alone.
INSTANTIATE_TEST_SUITE_P(Cases, SlapCone,
                         ::testing::Values(ConeCase{"Ahead", 0.0f, 1.5f, true},
                                           ConeCase{"FortyDegreesRight", 40.0f, 1.5f, true},
                                           ConeCase{"FortyDegreesLeft", -40.0f, 1.5f, true},
                                           ConeCase{"FiftyDegrees", 50.0f, 1.5f, false},
                                           ConeCase{"Behind", 180.0f, 1.0f, false},
                                           ConeCase{"OutsideTheSphere", 0.0f, 3.0f, false}),
                         CaseName());

TEST_F(CombatTest, TwoBotsInTheConeAreBothHitInOneTest) {
    // At 1.5 m and 20 degrees to each side the bots stand about 1 m apart, both well inside the
    // cone.
    BotControl& first = BotAt(0, -20.0f, 1.5f);
    BotControl& second = BotAt(1, 20.0f, 1.5f);
    world.bases.ClearRecords();
    EXPECT_EQ(attack->Attack(), 2);
    EXPECT_TRUE(Staggers(first));
    EXPECT_TRUE(Staggers(second));
    EXPECT_EQ(Events("attack_bot"), 2);
    EXPECT_EQ(Slaps(), 2);
}

TEST_F(CombatTest, ABotStillStaggeringIsNotStaggeredAgainThoughTheSlapLands) {
    BotControl& bot = BotAt(0, 0.0f, 1.5f);
    // The stagger's clock runs only while the bot is enabled, and the fixture has disabled it.
    bot.SetEnabled(true);
    bot.Hit();
    world.Run(0.5);
    world.bases.ClearRecords();
    EXPECT_EQ(attack->Attack(), 1);
    EXPECT_EQ(Events("attack_bot"), 1);
    EXPECT_EQ(Slaps(), 1);
    // The clock still shows the half second already spent; a restarted stagger would read close to
    // zero.
    EXPECT_NEAR(bot.FSM().GetState<BotHitState>()->timeCount(), 0.5f, 0.05f);
}

TEST_F(CombatTest, ASlapLandsOnceInItsWindowAndEndsSoThatTheNextCanStart) {
    BotControl& bot = BotAt(0, 0.0f, 1.5f);
    world.bases.ClearRecords();
    Press();
    world.Frame();
    ASSERT_TRUE(Current(attack));
    EXPECT_EQ(Events("attack"), 1);
    // The clip lasts 0.7 s, so the window from 0.5 to 0.6 is open between 0.35 s and 0.42 s after
    // the start, well within the limit.
    ASSERT_TRUE(world.RunUntil([&] { return Staggers(bot); }, 1.0));
    // Still set here because the swing goes on to 0.95 of the clip, about 0.67 s; this flag is
    // what stops a second hit in a later frame of the window.
    EXPECT_TRUE(attack->hasAttacked());
    ASSERT_TRUE(world.RunUntil([&] { return !Current(attack); }, 1.0));
    EXPECT_EQ(Events("attack_bot"), 1) << "once per swing";
    // No cooldown: the next press slaps at once.
    Press();
    world.Frame();
    EXPECT_TRUE(Current(attack));
}

TEST_F(CombatTest, AFrameThatJumpsTheWholeWindowHitsNothing) {
    BotControl& bot = BotAt(0, 0.0f, 1.5f);
    Press();
    world.Frame();
    ASSERT_TRUE(Current(attack));
    // Layer 1's "Attack" lasts 0.7 s: steps of 0.25 s read it at 0.36 and 0.71.
    for (int i = 0; i < 4; ++i) world.Frame(0.25);
    EXPECT_FALSE(Staggers(bot));
    EXPECT_EQ(Events("attack_bot"), 0);
}

// Whether the press starts a slap.
struct ReadyCase {
    std::string name;
    bool airborne;
    bool carrying;
};

class SlapReadiness : public CombatTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(SlapReadiness, NoSlapInTheAirOrWhileCarryingAndNoLateSlapAfterwards) {
    const ReadyCase& c = GetParam();
    if (c.airborne) control->gameObject().GetComponent<Vellotrix::Components::Mover>()->SetPosition(kArena + Vector3{0.0f, 4.0f, 0.0f});
    if (c.carrying) cs->OnCarry();
    // Lets the new height or the carrying state take effect before the press is judged.
    world.Frame();
    Press();
    world.Frame();
    EXPECT_FALSE(Current(attack));
    // Long enough for the airborne character to come down, so a press that had been remembered
    // would show up as a late slap.
    world.Run(1.5);
    EXPECT_FALSE(Current(attack)) << "the pulse is gone after its pass";
    // The event is sent when the ability starts, so zero also rules out a slap that began and
    // ended between the two checks.
    EXPECT_EQ(Events("attack"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlapReadiness,
                         ::testing::Values(ReadyCase{"Airborne", true, false}, ReadyCase{"Carrying", false, true}),
                         CaseName());

TEST_F(CombatTest, AHitStaggersOneSecondOnTheSpotWithTheSlapSound) {
    cs->OnHit();
    world.Frame();
    ASSERT_TRUE(Current(hit));
    EXPECT_FALSE(scheduler->characterActions().hit) << "cleared when the stagger starts";
    EXPECT_EQ(Events("get_damage"), 1);
    EXPECT_EQ(Slaps(), 1);
    const Vector3 at = control->transform().position();
    // Holds the stick forward during the stagger. At the slap's walking speed of 5 the character
    // would cover about 4.5 m in 0.9 s, far beyond the half metre allowed.
    control->gameObject().SendMessage("OnMove", engine::Vector2{0.0f, 1.0f});
    world.Run(0.9);
    EXPECT_TRUE(Current(hit));
    EXPECT_LT(engine::Vector3::Distance(at, control->transform().position()), 0.5f) << "input moves nothing";
    // Together the two runs bracket the one-second stagger: it is still on after 0.9 s and over
    // after 1.05 s.
    world.Run(0.15);
    EXPECT_FALSE(Current(hit));
}

TEST_F(CombatTest, AHitDuringTheStaggerWaitsAndStartsAFreshOne) {
    cs->OnHit();
    world.Frame();
    // The start time tells the two staggers apart; the current ability alone cannot, since it is
    // the hit reaction in both.
    const float firstStart = hit->StartTime();
    world.Run(0.5);
    cs->OnHit();
    world.Run(0.45);
    // About 0.95 s in, the first stagger has been neither restarted nor extended by the second
    // hit, which is still waiting in the action record.
    EXPECT_FLOAT_EQ(hit->StartTime(), firstStart);
    ASSERT_TRUE(world.RunUntil([&] { return hit->StartTime() > firstStart; }, 0.3));
    EXPECT_TRUE(Current(hit));
    EXPECT_EQ(Events("get_damage"), 2);
}

TEST_F(CombatTest, AHitInterruptsASlapWhoseTestThenNeverRuns) {
    BotControl& bot = BotAt(0, 0.0f, 1.5f);
    Press();
    // 0.15 s is about 0.21 of the 0.7 s clip, so the hit arrives before the window opens at 0.5.
    world.Run(0.15);
    ASSERT_TRUE(Current(attack));
    cs->OnHit();
    world.Frame();
    EXPECT_TRUE(Current(hit));
    // Runs well past the moment at which the window would have opened, so a swing that had gone on
    // would have hit the bot.
    world.Run(1.0);
    EXPECT_FALSE(Staggers(bot));
    EXPECT_EQ(Events("attack_bot"), 0);
}

TEST_F(CombatTest, AHitCarrierHasTheFigureBackInItsSlotAtTheStartOfTheStagger) {
    Warehouse::WarehouseControl& victim = world.BaseOf(world.FirstBot());
    Figure::FigureControl* figure = victim.GetSlotsInUse().front()->FigureControl();
    control->OnCarry(*figure);
    // Carrying has to be in force before the hit, or the checks below would pass without anything
    // having been dropped.
    world.Frame();
    ASSERT_TRUE(control->IsCarry());
    cs->OnHit();
    world.Frame();
    ASSERT_TRUE(Current(hit));
    EXPECT_FALSE(control->IsCarry());
    EXPECT_FALSE(scheduler->characterActions().IsCarry);
    // Checked one frame after the hit, while the stagger is still running: the figure is back at
    // once and belongs to the base it was taken from, not to the player.
    EXPECT_EQ(figure->GetFigureState(), Figure::FigureState::InWarehouse);
    EXPECT_EQ(figure->GetWarehouseControl(), &victim);
    EXPECT_TRUE(figure->modelShown());
}

TEST_F(CombatTest, ABotDefendingItsBaseStaggersThePlayerWithItsSwing) {
    BotControl& bot = world.FirstBot();
    bot.SetEnabled(true);
    // These large values keep the bot's own activities from coming due within the test. They are
    // set before PlacePlayer, which already runs frames with the bot enabled.
    bot.Timers().goLockBase = 1000.0f;
    bot.Timers().goSteal = 1000.0f;
    bot.Timers().collectMoney = 1000.0f;
    PlacePlayer(BotsWorld::InsideBase(world.BaseOf(bot), 4.0f), 0.0f);
    // Confirms that the base counts the player as an intruder, without which the bot would have no
    // reason to swing.
    ASSERT_TRUE(world.BaseOf(bot).IsIntruder(control->gameObject()));
    bot.FSM().ChangeState<BotBehaviour::BotLockBaseState>();
    // No hit is injected here: the bot has to notice the player, reach it and land the swing by
    // itself within 8 s.
    ASSERT_TRUE(world.RunUntil([&] { return Current(hit); }, 8.0));
    EXPECT_EQ(Events("get_damage"), 1);
}

}  // namespace
}  // namespace Game01::Scripts::Player
