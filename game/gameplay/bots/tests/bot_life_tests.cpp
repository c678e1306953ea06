// The bot's life outside its states: creation by its base, the first state, the timers, the
// conveyor's notice and the purchase decision, the name tag, and what happens when it goes.
#include <cmath>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/testing/case_printer.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bots/bot_texts.h"
#include "game/gameplay/bots/tests/bot_fixture.h"

namespace Game01::Scripts::BotBehaviour::Tests {
namespace {

using ::engine::testing::PrintTo;
using Mechanic::ConveyorControl;

// Uses a bare BotsWorld instead of the fixture, because SetUp would already have run past the
// moment that is checked here.
TEST(BotStart, EveryBotBaseCreatesOneBotThatWandersOnlyAfterTheFirstDelay) {
    BotsWorld world(11);
    // Loads through bases on purpose: world.LoadGame would also run twice the first-state delay,
    // and the null state below could no longer be seen.
    world.bases.LoadGame();
    world.Frame();
    const std::vector<int>& botBases = world.bases.Control().IndexBaseBot();
    ASSERT_EQ(world.Bots().size(), botBases.size());
    for (int index : botBases) {
        BotControl& bot = world.BotOf(index);
        EXPECT_EQ(&world.BaseOf(bot), &world.bases.Base(index));
        EXPECT_EQ(bot.parts().tagTxt->text(), world.bases.Base(index).NameBot());
        EXPECT_EQ(bot.FSM().CurrentState(), nullptr) << "no state before 0.15 s";
        EXPECT_FLOAT_EQ(bot.Agent()->speed(), bot.BotData().speed);
        const Scriptable::BotSO& tuning = bot.BotData();
        // The frame above has already counted down once, so a timer rolled at the very bottom of
        // its range may sit slightly under it. The 0.1 s allows for that; the upper bounds need no
        // slack, as counting only lowers the value.
        EXPECT_GE(bot.TimeCollectMoney(), tuning.timeCollectMoney.x - 0.1f);
        EXPECT_LE(bot.TimeCollectMoney(), tuning.timeCollectMoney.y);
        EXPECT_LE(bot.TimeGoLockBase(), tuning.timeGoLockBase.y);
        EXPECT_LE(bot.TimeGoSteal(), tuning.timeGoSteal.y);
    }
    // One subscription per bot. The event is static and shared between worlds, so this also fails
    // if an earlier test left a listener behind.
    EXPECT_EQ(ConveyorControl::onSpawnFigure.SubscriberCount(), botBases.size());
    // Brackets the 0.15 s delay: one frame plus 0.1 s stays below it, and another 0.07 s brings
    // the total to at least 0.17 s.
    world.Run(0.1);
    EXPECT_EQ(world.FirstBot().FSM().CurrentState(), nullptr);
    world.Run(0.07);
    for (BotControl* bot : world.Bots()) EXPECT_TRUE(bot->FSM().IsCurrentState<BotLocomotionState>());
}

class BotTimers : public BotTest {};

TEST_F(BotTimers, CountDownEachFrameAndTheLockTimerOnlyWhileTheBaseIsOpen) {
    // The four timers start equal, so after one second they should all read 9. The tolerance of
    // 0.05 covers the rounding of frames.
    bot->Timers() = {10.0f, 10.0f, 10.0f, 10.0f};
    world.Run(1.0);
    EXPECT_NEAR(bot->TimeCollectMoney(), 9.0f, 0.05f);
    EXPECT_NEAR(bot->TimeGoLockBase(), 9.0f, 0.05f);
    EXPECT_NEAR(bot->TimeGoSteal(), 9.0f, 0.05f);
    EXPECT_NEAR(bot->CooldownAttack(), 9.0f, 0.05f);
    // From here the two timers part: the lock timer stays at 9 while the steal timer goes on from
    // 9 to 8.
    Own().LockBase();
    world.Run(1.0);
    EXPECT_NEAR(bot->TimeGoLockBase(), 9.0f, 0.05f) << "held while locked";
    EXPECT_NEAR(bot->TimeGoSteal(), 8.0f, 0.05f);
}

TEST_F(BotTimers, ResetsRollWithinTheTuningRangesAndAStealRetryTakesItsValue) {
    const Scriptable::BotSO& tuning = bot->BotData();
    // The values are random, so one roll would prove little; twenty make a range mistake likely to
    // show.
    for (int i = 0; i < 20; ++i) {
        bot->ResetTimeCollectMoney();
        bot->ResetTimeGolockBase();
        // Zero asks for a fresh roll from the tuning range. A positive value, such as the 2.0
        // below, is taken as it stands.
        bot->ResetTimeSteal(0.0f);
        EXPECT_GE(bot->TimeCollectMoney(), tuning.timeCollectMoney.x);
        EXPECT_LE(bot->TimeCollectMoney(), tuning.timeCollectMoney.y);
        EXPECT_GE(bot->TimeGoLockBase(), tuning.timeGoLockBase.x);
        EXPECT_LE(bot->TimeGoLockBase(), tuning.timeGoLockBase.y);
        EXPECT_GE(bot->TimeGoSteal(), tuning.timeGoSteal.x);
        EXPECT_LE(bot->TimeGoSteal(), tuning.timeGoSteal.y);
    }
    bot->ResetTimeSteal(2.0f);
    EXPECT_FLOAT_EQ(bot->TimeGoSteal(), 2.0f);
    bot->ResetTimeAttack();
    EXPECT_FLOAT_EQ(bot->CooldownAttack(), 1.5f);
}

// The purchase decision on a new conveyor figure.
struct DecisionCase {
    // Becomes part of the test's name through CaseName, so it has to be unique and made of
    // letters, digits or underscores.
    std::string name;
    int recordFigures;   // in the bot's own record before the notice
    float chance;        // purchase chance of every rarity
    bool pending;        // a purchase is already pending
    // Kept apart from goes, because a failed roll still writes the target and the count without
    // sending the bot off.
    bool decides;        // target and count are written
    bool goes;           // the bot goes for it
};

class PurchaseDecision : public BotTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(PurchaseDecision, FollowsTheRecordThePendingPurchaseAndTheRoll) {
    const DecisionCase& c = GetParam();
    // Fills the record before any figure is offered, since the decision looks at how full it is: 9
    // leaves room for one more, 10 leaves none.
    world.FillBase(Own(), c.recordFigures);
    bot->SetBotData(TuningWithChance(bot->BotData(), c.chance));
    FigureControl* first = world.SpawnOnBelt(world.EntryOf(FigureRarity::Rare));
    if (c.pending) {
        // The first purchase must be certain whatever chance the case asks for, so it is made at
        // 100 percent and the case's own chance is put back afterwards.
        bot->SetBotData(TuningWithChance(bot->BotData(), 100.0f));
        bot->SpawnFigure(*first);
        bot->SetBotData(TuningWithChance(bot->BotData(), c.chance));
    }
    FigureControl* legend = world.SpawnOnBelt(world.EntryOf(FigureRarity::Legendary));
    ConveyorControl::onSpawnFigure.Raise(*legend);
    // In the pending case the target has to stay on the first figure, so the comparison with the
    // legendary one is expected to be false.
    EXPECT_EQ(bot->FigTarget() == legend, c.decides);
    // A pending bot still wants its first figure even though it ignores the second, hence the
    // "or". In the failed-roll case both are false although the target was written.
    EXPECT_EQ(bot->WantToGetFigure(), c.goes || c.pending);
    if (c.decides) {
        // The count is the rarity minus one: 3 - 1 = 2 take-backs, which with the first purchase
        // makes three takes.
        EXPECT_EQ(bot->CountTakebackFigure(), 2) << "Legendary is rarity 3: three takes in all";
    }
}

// The first two cases stand on either side of the full record. The third uses -1 so that the roll
// fails for certain, and the last one has a purchase pending, so a chance of 100 doesn't help the
// second figure.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseDecision,
    ::testing::Values(DecisionCase{"NineOfTenStillBuys", 9, 100.0f, false, true, true},
                      DecisionCase{"FullRecordIgnores", 10, 100.0f, false, false, false},
                      DecisionCase{"FailedRollStillWritesTheTarget", 3, -1.0f, false, true, false},
                      DecisionCase{"SecondFigureWhilePendingIgnored", 3, 100.0f, true, false, false}),
    CaseName());

TEST_F(BotTimers, TakeBackCountFollowsTheRarity) {
    bot->SetBotData(TuningWithChance(bot->BotData(), 100.0f));
    for (FigureRarity rarity : {FigureRarity::Common, FigureRarity::Legendary, FigureRarity::SnorfletGod}) {
        // Clears the purchase of the previous round. Without it the next figure would be ignored
        // as a second one and the old count would be read again.
        bot->StopGetFigure();
        bot->SpawnFigure(*world.SpawnOnBelt(world.EntryOf(rarity)));
        EXPECT_EQ(bot->CountTakebackFigure(), static_cast<int>(rarity) - 1);
    }
}

TEST(BotTexts, StealToastNamesTheBotAndTheFigureInRed) {
    EXPECT_EQ(StealToastText("Rex", "Golden Snorf"),
              "<color=red>Rex</color> has stole your <color=red>Golden Snorf</color>!");
}

class BotNameTag : public BotTest {};

TEST_F(BotNameTag, FacesTheCameraYawWhicheverWayTheBotTurns) {
    engine::Camera* camera = engine::Camera::Main(world.engine);
    ASSERT_NE(camera, nullptr);
    // The pitch of 40 is there to be ignored: the tag should take the yaw of 73 and stay upright
    // with a pitch of 0.
    camera->transform().SetEulerAngles({40.0f, 73.0f, 0.0f});
    for (float yaw : {0.0f, 130.0f, 250.0f}) {
        // Turning the bot turns its children too, so the tag has to be set right again during the
        // frame that follows.
        bot->transform().SetEulerAngles({0.0f, yaw, 0.0f});
        world.Frame();
        EXPECT_NEAR(bot->parts().tagRoot->transform().eulerAngles().y, 73.0f, 0.01f);
        EXPECT_NEAR(bot->parts().tagRoot->transform().eulerAngles().x, 0.0f, 0.01f);
    }
}

class BotBody : public BotTest {};

// The skin's body follows the bot's animator: standing, walking and the slap each look apart.
TEST_F(BotBody, TakesThePoseOfWhatItsAnimatorPlays) {
    engine::Animator& animator = *bot->Animator();
    const auto legAndArm = [&] {
        // The pair holds copies of the rotations, so an earlier pose is kept when the animator
        // later moves the same bones.
        return std::pair{animator.GetBoneTransform(engine::HumanBodyBones::LeftUpperLeg)->localRotation(),
                         animator.GetBoneTransform(engine::HumanBodyBones::RightUpperArm)->localRotation()};
    };
    ASSERT_NE(animator.GetBoneTransform(engine::HumanBodyBones::LeftUpperLeg), nullptr) << "the skin's bones";
    // Standing and walking are both sampled from the same point of Locomotion, 0.25, so the
    // difference between them comes from Speed and not from the phase of the clip.
    animator.SetFloat("Speed", 0.0f);
    animator.Play("Locomotion", 0, 0.25f);
    world.Frame();
    const auto standing = legAndArm();
    animator.SetFloat("Speed", 1.0f);
    animator.Play("Locomotion", 0, 0.25f);
    world.Frame();
    const auto walking = legAndArm();
    animator.Play("Attack", 0, 0.5f);
    world.Frame();
    const auto slapping = legAndArm();
    // Angles are in degrees. The thresholds ask for a clearly visible change, not for an exact
    // pose.
    EXPECT_GT(engine::Quaternion::Angle(standing.first, walking.first), 15.0f) << "the legs stride";
    EXPECT_GT(engine::Quaternion::Angle(standing.second, slapping.second), 25.0f) << "the arm swings";
}

class BotDestroyed : public BotTest {};

TEST_F(BotDestroyed, LeavesTheConveyorNoticeAndTheBusAndGivesBackItsFigure) {
    WarehouseControl* victim = VictimBase();
    ASSERT_NE(victim, nullptr);
    FigureControl* figure = victim->GetSlotsInUse().front()->FigureControl();
    // Puts the figure into the bot's hands directly, without the walk or the steal state; the
    // check below makes sure it really counts as stolen before the bot goes.
    bot->OnCarry(*figure);
    ASSERT_EQ(figure->GetFigureState(), FigureState::Stolen);
    // Read before the destruction, so the test compares against whatever number of listeners this
    // world has.
    const std::size_t listeners = ConveyorControl::onSpawnFigure.SubscriberCount();
    world.engine.Destroy(bot->gameObject());
    // Gives the engine a frame to carry out the destruction; the checks after it rely on the bot's
    // clean-up having run.
    world.Frame();
    EXPECT_EQ(ConveyorControl::onSpawnFigure.SubscriberCount(), listeners - 1);
    EXPECT_EQ(figure->GetFigureState(), FigureState::InWarehouse);
    EXPECT_TRUE(figure->modelShown());
    // Later notices and bus topics reach nothing that is gone.
    ConveyorControl::onSpawnFigure.Raise(*world.SpawnOnBelt(world.EntryOf(FigureRarity::Common)));
    // Nothing is asserted after this: the test passes if neither the notices nor the half second
    // of frames reaches the destroyed bot and crashes.
    PublishSteal(*figure, Player().gameObject());
    world.Run(0.5);
}

}  // namespace
}  // namespace Game01::Scripts::BotBehaviour::Tests
