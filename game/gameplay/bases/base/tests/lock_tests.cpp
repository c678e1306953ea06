/*
 * Checks the lock of a base from its sign text to its door. The first part tests the two text
 * functions on plain numbers. The second loads the game scene and locks bases by pad, by direct
 * call or by the LockOffer notification, then follows the countdown to its end. The rest asks who
 * gets through a locked doorway, both for path finding and for a body that is pushed. Times are
 * compared exactly only where no frame has run since the lock or where the frame step adds up
 * without rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/case_printer.h"
#include "game/core/observer.h"
#include "game/core/observer_key.h"
#include "game/data/save_data_manager.h"
#include "game/gameplay/bases/base/base_texts.h"
#include "game/gameplay/bases/base/game_control.h"
#include "game/gameplay/bases/base/lock_base_control.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/testing/bases_test_helpers.h"
#include "game/testing/bases_test_world.h"
#include "game/testing/scripted_bot.h"
#include "game/testing/scripted_player.h"
#include "game/gameplay/bases/base/warehouse_control.h"

namespace Game01::Scripts::Warehouse::Tests {
namespace {

using ::engine::testing::PrintTo;
bool Has(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
long Count(const std::vector<std::string>& list, std::string_view item) {
    return std::count(list.begin(), list.end(), std::string(item));
}

// --- the sign texts ---

struct LockSignCase {
    const char* name;
    // Length of the lock in seconds; a fraction is dropped, not rounded up.
    float seconds;
    const char* expected;
};

class LockSign : public ::testing::TestWithParam<LockSignCase> {};

TEST_P(LockSign, ShowsMinutesAndTwoDigitSeconds) { EXPECT_EQ(LockSignText(GetParam().seconds), GetParam().expected); }

// 135 s is 2 minutes and 15 seconds, so the sign reads 2m15. When no seconds remain that part is
// left out, as in 1m for 60 s; otherwise it has two digits, as in 1m05 for 65 s.
INSTANTIATE_TEST_SUITE_P(Cases, LockSign,
                         ::testing::Values(LockSignCase{"OneMinute", 60.0f, "Lock base 1m"},
                                           LockSignCase{"TwoFifteen", 135.0f, "Lock base 2m15"},
                                           LockSignCase{"LeadingZero", 65.0f, "Lock base 1m05"},
                                           LockSignCase{"FractionDropped", 90.9f, "Lock base 1m30"},
                                           // Both sides of the padding and of the whole-minute branch.
                                           LockSignCase{"NineIsPadded", 69.0f, "Lock base 1m09"},
                                           LockSignCase{"TenIsNot", 70.0f, "Lock base 1m10"},
                                           LockSignCase{"OneSecond", 61.0f, "Lock base 1m01"},
                                           LockSignCase{"LastSecondOfTheMinute", 119.99f, "Lock base 1m59"},
                                           LockSignCase{"TwoWholeMinutes", 120.0f, "Lock base 2m"},
                                           LockSignCase{"Nothing", 0.0f, "Lock base 0m"}),
                         CaseName{});

struct CountdownCase {
    const char* name;
    // Seconds left, which may be slightly below zero, as the last case shows.
    float left;
    const char* expected;
};

class LockCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(LockCountdown, ShowsWholeSecondsLeft) { EXPECT_EQ(LockCountdownText(GetParam().left), GetParam().expected); }

// The text changes as soon as a whole second is broken into: 60.0 reads 60s and 59.99 already
// reads 59s. During the final second it reads 0s while the base is still locked.
INSTANTIATE_TEST_SUITE_P(Cases, LockCountdown,
                         ::testing::Values(CountdownCase{"Start", 60.0f, "<color=red>Lock base </color> \n60s"},
                                           CountdownCase{"JustBelow", 59.99f, "<color=red>Lock base </color> \n59s"},
                                           CountdownCase{"LastFraction", 0.4f, "<color=red>Lock base </color> \n0s"},
                                           CountdownCase{"TenExactly", 10.0f, "<color=red>Lock base </color> \n10s"},
                                           CountdownCase{"JustBelowTen", 9.99f, "<color=red>Lock base </color> \n9s"},
                                           CountdownCase{"Zero", 0.0f, "<color=red>Lock base </color> \n0s"},
                                           // Whole seconds are floored, not cut toward zero.
                                           CountdownCase{"PastZero", -0.25f, "<color=red>Lock base </color> \n-1s"}),
                         CaseName{});

// --- locking in the game scene ---

class LockTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadGame(); }

    WarehouseControl& Home() { return world.PlayerBase(); }
    WarehouseControl& BotBase() { return world.Base(world.Control().IndexBaseBot().front()); }
    LockBaseControl& FreePad(WarehouseControl& base) { return *base.parts().lockControl.get(); }
    // Both pads run the same component. The base's parts hold the free pad as that component, but
    // the rewarded pad as an object on which it must be looked up.
    LockBaseControl& RewardPad(WarehouseControl& base) { return *base.parts().lockRW->GetComponent<LockBaseControl>(); }
    // Steps on the pad and then off it to the collecting place of the player's own base, whichever
    // base the pad belongs to. The frames this takes already count against a lock the pad has
    // started.
    void Step(LockBaseControl& pad) {
        StandAt(world, pad.transform().position());
        StandAt(world, Home().CollectPos());
    }

    engine::CapturingLogSink log;
    BasesWorld world{BasesWorldOptions{5, RoundCatalogue(), {}}};
};

struct DurationCase {
    const char* name;
    std::int32_t rebirth;
    // Time left after the free pad, in seconds. The rewarded lock in each case is 120 s longer.
    float freeSeconds;
    float rewardedSeconds;
    const char* sign;
};

class LockDurations : public LockTest, public ::testing::WithParamInterface<DurationCase> {
protected:
    void SetUp() override {
        // Must be set before the scene loads, because the test reads the sign right after loading
        // and expects the bonus in it.
        world.Profile().saveData.rebirth = GetParam().rebirth;
        LockTest::SetUp();
    }
};

TEST_P(LockDurations, FreePadAndRewardedLockLastTheirTimesPlusTheRebirthBonus) {
    EXPECT_EQ(Home().LockText(), GetParam().sign);
    Step(FreePad(Home()));
    ASSERT_TRUE(Home().IsLocked());
    // Stepping off took a few frames of the lock.
    EXPECT_NEAR(Home().timeLock(), GetParam().freeSeconds, 0.2f);

    // Sent while the free lock is still running, so this also shows that the rewarded time
    // replaces what is left and is not added to it. No frame runs before the check, so the time
    // can be compared without a margin.
    Observer::Instance().Notify(Tool::ObserverKey::LockOffer);
    EXPECT_FLOAT_EQ(Home().timeLock(), GetParam().rewardedSeconds);
}

// The first rebirth adds 30 s and the second another 45 s, so two give 60 + 30 + 45 = 135 s for
// the free lock and 180 + 75 = 255 s for the rewarded one. The whole table adds 135 s, which makes
// 195 s and 315 s.
INSTANTIATE_TEST_SUITE_P(Cases, LockDurations,
                         ::testing::Values(DurationCase{"NoRebirth", 0, 60.0f, 180.0f, "Lock base 1m"},
                                           DurationCase{"OneStep", 1, 90.0f, 210.0f, "Lock base 1m30"},
                                           DurationCase{"TwoSteps", 2, 135.0f, 255.0f, "Lock base 2m15"},
                                           // Past the table's end every bonus counts once.
                                           DurationCase{"PastTheTable", 9, 195.0f, 315.0f, "Lock base 3m15"}),
                         CaseName{});

TEST_F(LockTest, FreeLockOfThePlayersBaseTellsThePlayerAndShutsTheDoor) {
    world.ClearRecords();
    Step(FreePad(Home()));
    EXPECT_EQ(world.Toasts(), (std::vector<std::string>{"Your base is locked"}));
    EXPECT_EQ(Count(world.AnalyticsNames(), "lock_base"), 1);
    EXPECT_EQ(Count(world.Sounds(), "sfx_lockbase"), 1);
    EXPECT_TRUE(Home().parts().lockDoor->activeSelf());
    // Material 0 is the locked look; the test of the unlock expects material 1.
    EXPECT_EQ(Home().parts().lockBase->color(), Home().parts().materials[0]);
    EXPECT_TRUE(Home().parts().effectLock->isEmitting() || Home().parts().effectLock->isPlaying());
    // The sign has changed from the full length of the lock to the running countdown.
    EXPECT_EQ(Home().LockText(), LockCountdownText(Home().timeLock()));
}

TEST_F(LockTest, FreePadOfALockedBaseSaysAlreadyLockedAndLeavesTheTime) {
    Step(FreePad(Home()));
    world.Run(3.0);
    // Read after the 3 s run, so the check below has to allow only for the frames spent on the
    // pad.
    const float left = Home().timeLock();
    world.ClearRecords();
    StandAt(world, FreePad(Home()).transform().position(), 2);
    EXPECT_EQ(world.Toasts(), (std::vector<std::string>{"Your base already lock"}));
    // Standing on the pad for two frames costs exactly those two frames. A pad that locked again
    // would put the time back to about 60 s.
    EXPECT_NEAR(Home().timeLock(), left - 2.0f * static_cast<float>(BasesWorld::kFrame), 1e-3f);
    EXPECT_FALSE(Has(world.AnalyticsNames(), "lock_base"));
}

TEST_F(LockTest, TheFrameThatReachesZeroUnlocksAndResetsTheSign) {
    Home().LockBase();
    world.ClearRecords();
    // Holds the time left at the start of the latest frame. When the loop ends it is the time that
    // the unlocking frame used up.
    float before = Home().timeLock();
    bool sawLastSecond = false;
    while (Home().IsLocked()) {
        before = Home().timeLock();
        world.Frame();
        if (Home().IsLocked() && Home().timeLock() < 1.0f) {
            EXPECT_EQ(Home().LockText(), "<color=red>Lock base </color> \n0s");
            sawLastSecond = true;
        }
        // Stops the test if the lock does not end; a 60 s lock should be over long before 200 s of
        // simulated time.
        ASSERT_LT(world.engine.time().time(), 200.0f);
    }
    EXPECT_TRUE(sawLastSecond);
    EXPECT_GT(before, 0.0f);
    // One frame must be enough to use up what was left, so the base unlocked in the frame that
    // reached zero and not a frame later. The small margin allows for float rounding.
    EXPECT_LE(before - static_cast<float>(BasesWorld::kFrame), 1e-6f);
    EXPECT_EQ(Home().LockText(), "Lock base 1m");
    EXPECT_FALSE(Home().parts().lockDoor->activeSelf());
    EXPECT_EQ(Home().parts().lockBase->color(), Home().parts().materials[1]);
    EXPECT_EQ(Count(world.Sounds(), "sfx_unlockbase"), 1);
}

// The countdown is written only when its whole seconds change; in every frame it still reads the
// time left, and a new lock right after an unlock (the same whole seconds as the last countdown)
// brings it back at once.
TEST_F(LockTest, TheCountdownSignReadsTheTimeLeftInEveryFrameAndAfterARelock) {
    Home().LockBase();
    world.Frame();
    // Kept to compare with the second lock, whose first frame falls in the same whole second.
    const std::string firstCountdown = Home().LockText();
    EXPECT_EQ(firstCountdown, LockCountdownText(Home().timeLock()));
    Home().UnlockBase();
    EXPECT_EQ(Home().LockText(), "Lock base 1m");
    Home().LockBase();
    world.Frame();
    // The unlock has overwritten the sign in between. If the sign were written only when the
    // second differs from the last one shown, it would still read "Lock base 1m" here.
    EXPECT_EQ(Home().LockText(), firstCountdown) << "the new lock's countdown, in the same whole second";
    for (int frame = 0; frame < 150; ++frame) {
        world.Frame();
        ASSERT_EQ(Home().LockText(), LockCountdownText(Home().timeLock())) << "frame " << frame;
    }
    const float left = Home().timeLock();
    // The jump to a longer time has to reach the sign as well, not only the steady count down.
    Home().LockBaseOffer({});  // the rewarded lock while locked: a longer time at once
    world.Frame();
    EXPECT_GT(Home().timeLock(), left);
    EXPECT_EQ(Home().LockText(), LockCountdownText(Home().timeLock()));
}

// Frames whose sums land exactly on the lock's end: the frame that brings the time to 0 unlocks,
// not the one after.
struct ExactEndCase {
    const char* name;
    // Frame length in seconds. Both values are powers of two, so taking them from 60 again and
    // again leaves no rounding error.
    double step;
    int unlockFrame;
};

class LockEndsExactly : public LockTest, public ::testing::WithParamInterface<ExactEndCase> {};

TEST_P(LockEndsExactly, OnTheFrameThatReachesZero) {
    Home().LockBase();
    int frames = 0;
    // The frame limit ends the loop even if the base stays locked; the later check on the count
    // then fails.
    while (Home().IsLocked() && frames < 1000) {
        world.Frame(GetParam().step);
        ++frames;
        // One frame before the end exactly one step is left, for example 0.25 s after frame 239.
        if (frames == GetParam().unlockFrame - 1) {
            EXPECT_TRUE(Home().IsLocked());
            EXPECT_EQ(Home().timeLock(), static_cast<float>(GetParam().step));
        }
    }
    EXPECT_EQ(frames, GetParam().unlockFrame);
    EXPECT_EQ(Home().timeLock(), 0.0f);
    EXPECT_EQ(Home().LockText(), "Lock base 1m");
}

// A lock of 60 s ends after 60 / 0.25 = 240 frames or 60 / 0.125 = 480 frames.
INSTANTIATE_TEST_SUITE_P(Cases, LockEndsExactly,
                         ::testing::Values(ExactEndCase{"QuarterSeconds", 0.25, 240},
                                           ExactEndCase{"EighthSeconds", 0.125, 480}),
                         CaseName{});

TEST_F(LockTest, RewardedLockIsThePlayersOnlyAndReplacesALongerLock) {
    world.Profile().saveData.rebirth = 2;
    Home().LockBaseOffer({});
    // With two rebirths the rewarded lock lasts 180 + 75 = 255 s, which is longer than the one
    // that follows.
    ASSERT_FLOAT_EQ(Home().timeLock(), 255.0f);
    // Without the bonus the next offer gives 180 s. The new time is taken although it is shorter,
    // so the rule is to replace and not to keep the longer lock.
    world.Profile().saveData.rebirth = 0;
    world.ClearRecords();
    Observer::Instance().Notify(Tool::ObserverKey::LockOffer);
    EXPECT_FLOAT_EQ(Home().timeLock(), 180.0f);
    EXPECT_EQ(world.Toasts(), (std::vector<std::string>{"Your base is locked"}));
    EXPECT_EQ(Count(world.Sounds(), "sfx_lockbase"), 1);
    // The "lock_base" event goes with the free pad; a rewarded lock does not send it.
    EXPECT_FALSE(Has(world.AnalyticsNames(), "lock_base"));
    // The notification names no base, so this makes sure that only the player's base reacted to
    // it.
    for (WarehouseControl* base : world.Bases())
        EXPECT_EQ(base->IsLocked(), base->IsPlayerBase()) << base->IDwarehouse();
}

TEST_F(LockTest, ABotLocksItsBaseQuietlyAndItsDoorwayKeepsThePlayerOut) {
    WarehouseControl& bot = BotBase();
    world.ClearRecords();
    bot.LockBase();
    EXPECT_TRUE(bot.IsLocked());
    EXPECT_FLOAT_EQ(bot.timeLock(), 60.0f);
    // Toast, analytics event and sound belong to the lock of the player's base. A bot's lock has
    // the same length but makes none of them.
    EXPECT_TRUE(world.Toasts().empty());
    EXPECT_TRUE(world.AnalyticsNames().empty());
    EXPECT_TRUE(world.Sounds().empty());

    ScriptedPlayer& player = *world.Player();
    StandAt(world, OpenGround());
    ASSERT_TRUE(player.WalkTo(bot.CollectPos()));
    // WalkTo succeeds even though the goal cannot be reached, so the path status is what tells:
    // Partial means that the path ends before the goal.
    EXPECT_EQ(player.agent()->pathStatus(), engine::NavPathStatus::Partial);
    ScriptedBot* owner = world.BotOf(bot.IDwarehouse());
    ASSERT_NE(owner, nullptr);
    // Set down 2 units beside the spot where the player was placed, so the two walkers do not
    // start from the same point.
    owner->Teleport(OpenGround() + engine::Vector3{2.0f, 0.0f, 0.0f});
    world.Frame();
    ASSERT_TRUE(owner->WalkTo(bot.CollectPos()));
    // The same doorway lets the base's own bot through while the lock is still on.
    EXPECT_EQ(owner->agent()->pathStatus(), engine::NavPathStatus::Complete);

    bot.UnlockBase();
    ASSERT_TRUE(player.WalkTo(bot.CollectPos()));
    EXPECT_EQ(player.agent()->pathStatus(), engine::NavPathStatus::Complete);
}

// Who may use a locked doorway is read again at each question: a walker under one of the base's
// figures may, one under a figure of another base or under none may not, whatever was asked
// before.
TEST_F(LockTest, ALockedDoorwayAdmitsTheWalkersOfItsOwnFiguresAsTheyAreNow) {
    WarehouseControl& bot = BotBase();
    bot.LockBase();
    Figure::FigureControl* figure = nullptr;
    // The loop does not stop at a match, so it ends with the last figure that belongs to this
    // base; any of them would do.
    for (Figure::FigureControl* candidate : world.Figures())
        if (candidate->GetWarehouseControl() == &bot) figure = candidate;
    ASSERT_NE(figure, nullptr) << "a bot base starts with figures";
    engine::GameObject& stray = world.engine.CreateGameObject("Stray");
    // A walker that starts with no figure above it, so it has no claim to the doorway.
    const auto& walker = stray.AddComponent<engine::NavMeshAgent>();
    const engine::NavMeshAgent& own = *figure->gameObject().GetComponent<engine::NavMeshAgent>();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool figureAdmitted;
        bool strayAdmitted;
    };
    // The steps run in order and each builds on the one before. When the figure goes to the
    // player's base, the stray walker under it loses its admission too; it gets it back with the
    // figure and loses it again when it is set down.
    const Step steps[] = {
        {"as they are", [] {}, true, false},
        {"the stray walker carried under the figure", [&] { stray.transform().SetParent(&figure->transform()); }, true,
         true},
        {"the figure given to the player's base", [&] { figure->SetWarehouseControl(&Home()); }, false, false},
        {"and back", [&] { figure->SetWarehouseControl(&bot); }, true, true},
        {"the stray walker set down again", [&] { stray.transform().SetParent(nullptr); }, true, false},
    };
    for (const Step& step : steps) {
        step.change();
        // Each answer must follow the change just made, so an answer remembered from an earlier
        // step would fail here.
        EXPECT_EQ(bot.AdmitsAgent(own), step.figureAdmitted) << step.what;
        EXPECT_EQ(bot.AdmitsAgent(walker), step.strayAdmitted) << step.what;
    }
}

// Walks the player's body (its walker off) from 2 units outside `base`'s doorway 4 units inwards.
// Returns how far in it got.
float PushThroughDoorway(BasesWorld& world, WarehouseControl& base) {
    ScriptedPlayer& player = *world.Player();
    player.agent()->SetEnabled(false);
    // Measured in the base's own frame, where inwards is towards smaller z, so the helper works
    // for a base facing any way.
    const float doorway = base.parts().lockDoor->transform().localPosition().z;
    const engine::Transform& frame = base.transform();
    player.transform().SetPosition(frame.TransformPoint({0.0f, 0.05f, doorway + 2.0f}));
    auto& body = *player.gameObject().GetComponent<engine::CharacterController>();
    const engine::Vector3 inwards = frame.TransformDirection({0.0f, 0.0f, -1.0f});
    // 40 moves of 0.1 add up to the 4 units. Small steps make the body meet a closed door on the
    // way.
    for (int i = 0; i < 40; ++i) body.Move(inwards * 0.1f);
    // Start minus end along the base's z axis. With the start 2 units outside the doorway, a
    // result of 4 means nothing was in the way and one below 2 means the body did not reach the
    // doorway line.
    return doorway + 2.0f - frame.InverseTransformPoint(player.transform().position()).z;
}

TEST_F(LockTest, ALockedDoorStopsStrangersButNotItsOwner) {
    Home().LockBase();
    BotBase().LockBase();
    EXPECT_NEAR(PushThroughDoorway(world, Home()), 4.0f, 0.05f);
    EXPECT_LT(PushThroughDoorway(world, BotBase()), 2.0f);
    // The same push must succeed once the base is unlocked, which shows that it was the lock and
    // no other obstacle that stopped the body.
    BotBase().UnlockBase();
    EXPECT_NEAR(PushThroughDoorway(world, BotBase()), 4.0f, 0.05f);
}

TEST_F(LockTest, PadsOfOtherBasesAndStrangersOnThePlayersPadsDoNothing) {
    world.ClearRecords();
    // The player on a bot's pad: the pad serves only the owner of its base.
    Step(FreePad(BotBase()));
    EXPECT_FALSE(BotBase().IsLocked());
    ScriptedBot* bot = world.BotOf(BotBase().IDwarehouse());
    ASSERT_NE(bot, nullptr);
    // The opposite case, a bot on the player's pad, which must neither lock the base nor show the
    // player a toast.
    bot->Teleport(FreePad(Home()).transform().position());
    world.Run(0.1);
    EXPECT_FALSE(Home().IsLocked());
    EXPECT_TRUE(world.Toasts().empty());
}

TEST_F(LockTest, RewardedPadWithoutTheOfferScreenLeavesTheRegistrysLineOnly) {
    world.ClearRecords();
    Step(RewardPad(Home()));
    // The pad asks for the offer screen by name, and with no such screen registered the request
    // ends in this error line.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Show() - Screen name 'LockOfferUI' not found"));
    EXPECT_FALSE(Has(world.AnalyticsNames(), "reward_lockbase_open_base"));
    // Stepping on the rewarded pad does not lock by itself; the lock comes with the LockOffer
    // notification.
    EXPECT_FALSE(Home().IsLocked());
}

}  // namespace
}  // namespace Game01::Scripts::Warehouse::Tests
