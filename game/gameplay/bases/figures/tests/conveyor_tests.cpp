// The conveyor: its spawn routine and interval, the rarity roll, the four guarantee timers, the
// countdown sign, the spawn notice, and what it does with a catalogue that cannot fill a spawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/kernel/timeline_event.h"
#include "engine/math/quaternion.h"
#include "engine/render/world_text.h"
#include "engine/testing/case_printer.h"
#include "game/gameplay/bases/figures/conveyor_control.h"
#include "game/gameplay/bases/figures/tests/figures_world.h"

namespace Game01::Scripts::Mechanic {
namespace {

using ::engine::testing::PrintTo;
using Figure::FigureControl;
using Figure::FigureState;
using Figure::Tests::FiguresWorld;
using Scriptable::FigureCollectionSO;
using Scriptable::FigureRarity;
using ::testing::ElementsAre;

// Both gates share height and z, so the ride runs exactly along +x, which the heading check in the
// riding test relies on.
constexpr engine::Vector3 kGate1{-10.0f, 0.0f, -10.0f};
constexpr engine::Vector3 kGate2{10.0f, 0.0f, -10.0f};

// Sets up one conveyor with two gates, a countdown sign and the full catalogue, and records its
// spawns. Nothing spawns until a test steps a frame, so a test can still change the catalogue, the
// timers or the gates first.
class ConveyorTest : public FiguresWorld {
protected:
    ConveyorTest() {
        gate1 = &engine.CreateGameObject("Gate1");
        // Gate 1 has to look at gate 2: the conveyor logs an error when it faces the other way.
        gate1->transform().SetPositionAndRotation(kGate1, engine::Quaternion::LookRotation(kGate2 - kGate1));
        gate2 = &engine.CreateGameObject("Gate2");
        gate2->transform().SetPosition(kGate2);
        engine::GameObject& belt = engine.CreateGameObject("Conveyor");
        conveyor = &belt.AddComponent<ConveyorControl>();
        conveyor->SetGates(*gate1, *gate2);
        sign = &engine.CreateGameObject("Sign", &belt.transform()).AddComponent<engine::WorldText>();
        conveyor->SetCooldownText(*sign);
        UseCollection(catalogue->figureCollection);
        // Values are copied while the notice is raised, because a figure's state changes later and
        // the figure itself is destroyed at the end of its ride.
        ConveyorControl::onSpawnFigure.Add([this](FigureControl& figure) {
            spawned.push_back(Spawn{figure.GetData()->rarity, engine.time().time(), figure.GetFigureState()});
        });
    }

    // The conveyor receives its own immutable copy. Editing a collection after this call has no
    // effect on the belt; a test must change its copy first and then call this again.
    void UseCollection(FigureCollectionSO collection) {
        conveyor->SetCollection(std::make_shared<const FigureCollectionSO>(std::move(collection)));
    }
    // The catalogue with an ordinary roll that always gives Common.
    FigureCollectionSO CommonOnly() const {
        FigureCollectionSO collection = catalogue->figureCollection;
        collection.common = 100.0f;
        // Only the weights drop to zero. The figures of the other rarities stay in the list, so a
        // guarantee can still find one, and any spawn that is not Common must have come from a
        // timer.
        collection.rare = collection.epic = collection.legendary = collection.mythic = collection.god = 0.0f;
        return collection;
    }
    // Puts the four timers far out of reach so that the ordinary roll decides. Near 1e9
    // neighbouring floats are 64 apart, so subtracting a short frame time does not even change the
    // value.
    void StopGuarantees() {
        conveyor->timeAppearEpic = conveyor->timeAppearLegend = 1e9f;
        conveyor->timeAppearMythic = conveyor->timeAppearGod = 1e9f;
    }

    struct Spawn {
        FigureRarity rarity;
        float time;
        FigureState state;
    };

    engine::GameObject* gate1 = nullptr;
    engine::GameObject* gate2 = nullptr;
    ConveyorControl* conveyor = nullptr;
    engine::WorldText* sign = nullptr;
    std::vector<Spawn> spawned;
};

// ---------------------------------------------------------------- the sign

struct FormatCase {
    float seconds;
    const char* text;
};
// GoogleTest finds this overload through the argument's namespace and uses it to show a readable
// case instead of raw bytes when a test fails.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.seconds << " s -> \"" << c.text << '"'; }

class FormatTimes : public ::testing::TestWithParam<FormatCase> {};

// Fractions are cut off, not rounded: 299.9 becomes 299 whole seconds, which is 4 * 60 + 59, and
// 59.99 stays below the minute. Negative times are raised to zero before the split, so -600 does
// not show as minus ten minutes.
TEST_P(FormatTimes, WriteWholeMinutesAndSecondsOfTheTimeRaisedToZero) {
    EXPECT_EQ(ConveyorControl::FormatTime(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatTimes,
                         ::testing::Values(FormatCase{-2.7f, "0m 0s"}, FormatCase{0.0f, "0m 0s"},
                                           FormatCase{299.9f, "4m 59s"}, FormatCase{60.0f, "1m 0s"},
                                           FormatCase{59.99f, "0m 59s"}, FormatCase{421.0f, "7m 1s"},
                                           FormatCase{-600.0f, "0m 0s"}));

// The timers start at 300 s and 420 s. One short frame leaves slightly less than that, which
// already reads 4m 59s and 6m 59s. A further 60.5 s leaves just under 239.5 s and 359.5 s, hence
// 3m 59s and 5m 59s.
TEST_F(ConveyorTest, TheSignCountsDownToTheNextLegendaryAndMythicOnly) {
    // The first frame already counts down by its own time.
    Frame();
    EXPECT_EQ(sign->text(),
              "Guaranteed <color=yellow>Legendary</color> in 4m 59s\nGuaranteed <color=red>Mythic</color> in 6m 59s\n");
    Run(60.5);
    EXPECT_EQ(sign->text(),
              "Guaranteed <color=yellow>Legendary</color> in 3m 59s\nGuaranteed <color=red>Mythic</color> in 5m 59s\n");
    EXPECT_EQ(conveyor->cooldownText(), sign->text());
}

// The sign is rewritten only when the whole seconds it shows change: a timer set anew, or a new
// sign, still shows on the next frame.
TEST_F(ConveyorTest, TheSignFollowsATimerSetAnewAndANewSign) {
    Frame();
    // The half second keeps the value away from a whole-second boundary: one frame later it is
    // still above 100 and shows 1m 40s, and after another second it is above 99 and shows 1m 39s.
    conveyor->timeAppearMythic = 100.5f;
    Frame();
    EXPECT_EQ(sign->text(),
              "Guaranteed <color=yellow>Legendary</color> in 4m 59s\nGuaranteed <color=red>Mythic</color> in 1m 40s\n");
    auto& other = engine.CreateGameObject("Other sign").AddComponent<engine::WorldText>();
    // The new sign starts without the countdown while the whole seconds stay the same, so a check
    // of the seconds alone would leave it unwritten on the next frame.
    conveyor->SetCooldownText(other);
    Frame();
    EXPECT_EQ(other.text(), sign->text()) << "within the same whole seconds";
    Run(1.0);
    EXPECT_EQ(other.text(),
              "Guaranteed <color=yellow>Legendary</color> in 4m 58s\nGuaranteed <color=red>Mythic</color> in 1m 39s\n");
    EXPECT_EQ(conveyor->cooldownText(), other.text());
}

// ---------------------------------------------------------------- spawning

TEST_F(ConveyorTest, SpawnsOneAtOnceThenOneEverySpawnTimeReadAtEachWait) {
    Frame();
    ASSERT_EQ(spawned.size(), 1u);
    const float first = spawned[0].time;
    // Stops just short of the 3.5 s interval, and the next 0.04 s carries the clock across it. The
    // tolerance of 0.021 s allows for a spawn landing on a frame and not on the exact time.
    Run(3.46);
    EXPECT_EQ(spawned.size(), 1u);
    Run(0.04);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_NEAR(spawned[1].time - first, 3.5f, 0.021f);

    // A new interval counts from the next wait on.
    FigureCollectionSO faster = catalogue->figureCollection;
    // The second spawn has already begun a wait of 3.5 s, so the shorter interval does not bring
    // the third spawn forward. The wait after the third spawn is the first to read 1 s.
    faster.spawnTime = 1.0f;
    UseCollection(faster);
    Run(3.5);
    ASSERT_EQ(spawned.size(), 3u);
    Run(1.0);
    ASSERT_EQ(spawned.size(), 4u);
    EXPECT_NEAR(spawned[3].time - spawned[2].time, 1.0f, 0.021f);
    EXPECT_EQ(conveyor->spawnCount(), 4);
}

TEST_F(ConveyorTest, EachFigureIsAnnouncedSetUpAndRidingFromGate1TowardGate2) {
    Frame();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].state, FigureState::Conveyor);
    const std::vector<FigureControl*> figures = LiveFigures();
    ASSERT_EQ(figures.size(), 1u);
    const FigureControl& figure = *figures[0];
    // A handle is kept because the figure is destroyed during the run below, where the plain
    // reference would dangle; the handle then tests false, which proves that the figure has gone.
    const engine::Handle<FigureControl> first = engine::MakeHandle(*figures[0]);
    EXPECT_EQ(figure.gate2(), kGate2);
    EXPECT_NE(figure.GetData(), nullptr);
    EXPECT_EQ(figure.GetWarehouseControl(), nullptr);
    EXPECT_NEAR(engine::Vector3::Dot(figure.transform().forward(), {1.0f, 0.0f, 0.0f}), 1.0f, 1e-4f);
    const auto spawnEvent = std::find_if(timeline.begin(), timeline.end(),
                                         [](const engine::TimelineEvent& event) { return event.kind == "conveyor_spawn"; });
    // Must stop the test on failure, since the next line dereferences the iterator.
    ASSERT_NE(spawnEvent, timeline.end());
    EXPECT_EQ(spawnEvent->fields.at("figure"), figure.GetData()->name);
    // 20 m at 3.5 m/s: gone after about 5.7 s, and never more than two on the belt at once.
    Run(6.0);
    EXPECT_LE(LiveFigures().size(), 2u);
    EXPECT_FALSE(first);
}

TEST_F(ConveyorTest, WithoutSubscribersTheSpawnsGoOnUnchanged) {
    // The notice belongs to the class, not to one conveyor, so this also removes the fixture's own
    // recorder. The spawns are therefore counted by the conveyor itself: at about 0, 3.5 and 7 s,
    // three within 7.1 s.
    ConveyorControl::onSpawnFigure.Clear();
    Run(7.1);
    EXPECT_EQ(conveyor->spawnCount(), 3);
    EXPECT_FALSE(ConveyorControl::onSpawnFigure.HasSubscribers());
}

TEST_F(ConveyorTest, GateOneFacingAwayFromGateTwoIsReported) {
    // Swapping the operands of the subtraction turns the gate by half a turn, straight away from
    // gate 2.
    gate1->transform().SetRotation(engine::Quaternion::LookRotation(kGate1 - kGate2));
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gate1 does not face gate2"));
}

// ---------------------------------------------------------------- the odds and the timers

TEST_F(ConveyorTest, TheOrdinaryRollFollowsTheCatalogueWeights) {
    // Needed because run-out timers take precedence over the roll and would distort the shares.
    StopGuarantees();
    engine::Random random(2024);
    std::map<FigureRarity, int> counts;
    constexpr int kDraws = 20'000;
    for (int i = 0; i < kDraws; ++i) ++counts[conveyor->ChooseEntry(random)->rarity];
    const FigureCollectionSO& odds = catalogue->figureCollection;
    for (const FigureRarity rarity : Scriptable::kAllRarities) {
        const double share = 100.0 * counts[rarity] / kDraws;
        // With 20,000 draws the standard deviation of a share is at most about 0.35 percentage
        // points, so a margin of 1 is nearly three of them, and the fixed seed keeps the result
        // repeatable. Comparing a percentage with a weight directly works only while the weights
        // add up to 100.
        EXPECT_NEAR(share, odds.WeightOf(rarity), 1.0) << Scriptable::RarityName(rarity);
    }
    // The roll touches no timer.
    EXPECT_EQ(conveyor->timeAppearEpic, 1e9f);
}

// Seeded run of 640 s at 0.25 s frames with a roll that only gives Common, so every other rarity
// is a guarantee. Spawn k comes 3.5 k s after the first, and the timers have counted 3.5 k + one
// frame by then: Epic runs out at spawn 52 and every 52 after, Legendary at 86 and 172, Mythic at
// 120, SnorfletGod at 172, where Legendary has run out too and follows one spawn later.
TEST_F(ConveyorTest, GuaranteeTimersDecideTheirSpawnsHighestRarityFirstAndResetOnlyTheirOwn) {
    UseCollection(CommonOnly());
    // Both 0.25 and 3.5 are exact in binary and an interval is 14 whole frames, so rounding cannot
    // move a guarantee to a neighbouring spawn.
    Run(640.0, 0.25);
    std::vector<std::pair<std::size_t, FigureRarity>> guaranteed;
    for (std::size_t k = 0; k < spawned.size(); ++k)
        if (spawned[k].rarity != FigureRarity::Common) guaranteed.emplace_back(k, spawned[k].rarity);
    // Epic as an example: at spawn 51 the timer has counted 178.5 + 0.25 s and 1.25 s remain; at
    // spawn 52 it has counted 182.25 s and is run out. It restarts at 180 there, and 52 further
    // intervals take 182 s, giving 104 and then 156. The other resets do not disturb this rhythm.
    EXPECT_THAT(guaranteed,
                ElementsAre(std::pair{52u, FigureRarity::Epic}, std::pair{86u, FigureRarity::Legendary},
                            std::pair{104u, FigureRarity::Epic}, std::pair{120u, FigureRarity::Mythic},
                            std::pair{156u, FigureRarity::Epic}, std::pair{172u, FigureRarity::SnorfletGod},
                            std::pair{173u, FigureRarity::Legendary}));
    ASSERT_GT(spawned.size(), 52u);
    EXPECT_GE(spawned[52].time - spawned[0].time, 180.0f);
    EXPECT_LT(spawned[51].time - spawned[0].time, 180.0f);
}

// The name becomes part of the generated test name, so it may hold only letters, digits and
// underscores.
struct PairCase {
    const char* name;
    FigureRarity higher;
    FigureRarity lower;
};

class RunOutTogether : public ConveyorTest, public ::testing::WithParamInterface<PairCase> {
protected:
    // Returns a reference so that a test can both set and read the timer. A rarity without a timer
    // of its own, such as Common, would also get the SnorfletGod one, so pass only the four
    // guaranteed rarities.
    float& TimerOf(FigureRarity rarity) {
        switch (rarity) {
            case FigureRarity::Epic: return conveyor->timeAppearEpic;
            case FigureRarity::Legendary: return conveyor->timeAppearLegend;
            case FigureRarity::Mythic: return conveyor->timeAppearMythic;
            default: return conveyor->timeAppearGod;
        }
    }
};

TEST_P(RunOutTogether, TakeTheHigherRarityFirstThenTheOtherThenTheRoll) {
    UseCollection(CommonOnly());
    StopGuarantees();
    TimerOf(GetParam().higher) = -1.0f;
    // The lower rarity is overdue for longer, so a choice by the most overdue timer would fail
    // here; rank has to decide.
    TimerOf(GetParam().lower) = -5.0f;
    engine::Random random(5);
    EXPECT_EQ(conveyor->ChooseEntry(random)->rarity, GetParam().higher);
    EXPECT_GT(TimerOf(GetParam().higher), 100.0f);
    // The exact comparison works because no frame runs in this test: choosing an entry resets the
    // timer it used but does not count time down.
    EXPECT_EQ(TimerOf(GetParam().lower), -5.0f);
    EXPECT_EQ(conveyor->ChooseEntry(random)->rarity, GetParam().lower);
    EXPECT_EQ(conveyor->ChooseEntry(random)->rarity, FigureRarity::Common);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunOutTogether,
    ::testing::Values(PairCase{"LegendaryAndEpic", FigureRarity::Legendary, FigureRarity::Epic},
                      PairCase{"GodAndMythic", FigureRarity::SnorfletGod, FigureRarity::Mythic},
                      PairCase{"MythicAndEpic", FigureRarity::Mythic, FigureRarity::Epic}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ConveyorTest, EachGuaranteeResetsToItsOwnDefault) {
    const std::array<std::pair<float ConveyorControl::*, float>, 4> timers = {{
        {&ConveyorControl::timeAppearEpic, 180.0f},
        {&ConveyorControl::timeAppearLegend, 300.0f},
        {&ConveyorControl::timeAppearMythic, 420.0f},
        {&ConveyorControl::timeAppearGod, 600.0f},
    }};
    engine::Random random(3);
    for (const auto& [timer, reset] : timers) {
        StopGuarantees();
        // The other three timers are far away at this point, so the entry chosen next can reset
        // just the one under test.
        conveyor->*timer = 0.0f;  // at most 0 counts as run out
        conveyor->ChooseEntry(random);
        EXPECT_EQ(conveyor->*timer, reset);
    }
}

// ---------------------------------------------------------------- catalogues that cannot fill a spawn

TEST_F(ConveyorTest, AGuaranteeWhoseRarityHasNoFigureFallsBackToTheRoll) {
    FigureCollectionSO noGod = CommonOnly();
    // The erasure affects this test's copy of the list only; the shared catalogue keeps its
    // figures.
    std::erase_if(noGod.figures, [](const auto& figure) { return figure->rarity == FigureRarity::SnorfletGod; });
    UseCollection(noGod);
    StopGuarantees();
    conveyor->timeAppearGod = -1.0f;
    engine::Random random(9);
    const Scriptable::FigureRef entry = conveyor->ChooseEntry(random);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->rarity, FigureRarity::Common);
    // The timer restarts although no such figure appeared. Left at -1 it would still be due, and
    // the following spawn would run into the same missing rarity again.
    EXPECT_EQ(conveyor->timeAppearGod, 600.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "the catalogue has no SnorfletGod figure for the guaranteed spawn; rolling instead"));
}

// Two guarantees due at one spawn while the higher one's rarity has no figure: that spawn rolls
// and resets only the higher timer; the lower guarantee is still due and decides the next spawn.
class MissingHigherGuarantee : public RunOutTogether {};

TEST_P(MissingHigherGuarantee, RollsThisSpawnAndLeavesTheLowerOneDueForTheNext) {
    FigureCollectionSO catalogueWithout = CommonOnly();
    std::erase_if(catalogueWithout.figures,
                  [&](const auto& figure) { return figure->rarity == GetParam().higher; });
    UseCollection(catalogueWithout);
    StopGuarantees();
    TimerOf(GetParam().higher) = -1.0f;
    TimerOf(GetParam().lower) = -5.0f;

    // Unlike the direct calls in the test above, this goes through the spawn loop, so the timers
    // also count down: the lower one falls slightly below -5, and a reset one is slightly under
    // its default.
    Frame();  // the loop's first spawn
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].rarity, FigureRarity::Common);
    EXPECT_EQ(spawned[0].state, FigureState::Conveyor);
    EXPECT_GT(TimerOf(GetParam().higher), 100.0f);
    EXPECT_LT(TimerOf(GetParam().lower), -5.0f) << "still run out, and counting on";

    Run(3.5);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[1].rarity, GetParam().lower);
    // A lower bound is enough here: the smallest default is 180 s, so even after some frames a
    // timer that was reset stays well above 100.
    EXPECT_GT(TimerOf(GetParam().lower), 100.0f);
    Run(3.5);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[2].rarity, FigureRarity::Common);
    for (const FigureControl* figure : LiveFigures()) EXPECT_NE(figure->GetData(), nullptr);
}

// These pairs belong to a suite of their own, so they do not run through the parent's test, which
// needs a figure of the higher rarity to exist.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingHigherGuarantee,
    ::testing::Values(PairCase{"NoGodWithMythicDue", FigureRarity::SnorfletGod, FigureRarity::Mythic},
                      PairCase{"NoMythicWithEpicDue", FigureRarity::Mythic, FigureRarity::Epic},
                      PairCase{"NoLegendaryWithEpicDue", FigureRarity::Legendary, FigureRarity::Epic}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A null catalogue and one without figures are reported differently, so each case carries the log
// level and the piece of text to look for.
struct EmptyCase {
    const char* name;
    bool noCatalogueAtAll;
    engine::LogLevel level;
    const char* line;
};

class CataloguesWithoutFigures : public ConveyorTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(CataloguesWithoutFigures, SkipEverySpawnWithOneLogLineAndNoFigureOnTheBelt) {
    if (GetParam().noCatalogueAtAll) conveyor->SetCollection(nullptr);
    else UseCollection(FigureCollectionSO{});
    conveyor->timeAppearEpic = -1.0f;  // a guarantee cannot fill it either
    Run(10.0);
    EXPECT_TRUE(LiveFigures().empty());
    EXPECT_EQ(conveyor->spawnCount(), 0);
    EXPECT_TRUE(spawned.empty());
    int lines = 0;
    // The text is matched as a part of the logged line, and repeats from later skipped spawns are
    // accepted.
    for (const std::string& text : log.TextsAt(GetParam().level))
        if (text.find(GetParam().line) != std::string::npos) ++lines;
    EXPECT_GE(lines, 1);
    // The loop goes on: with figures back, the next spawn has one.
    UseCollection(catalogue->figureCollection);
    // Skipped attempts were not counted, so the first figure after the catalogue returns brings
    // the count to exactly 1.
    Run(3.5);
    EXPECT_EQ(conveyor->spawnCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CataloguesWithoutFigures,
    ::testing::Values(EmptyCase{"Empty", false, engine::LogLevel::Warning, "the figure catalogue is empty; spawn skipped"},
                      EmptyCase{"None", true, engine::LogLevel::Error, "no figure catalogue; nothing spawns"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---------------------------------------------------------------- the notice

TEST(SpawnNotice, CallsListenersInJoiningOrderAndSkipsGoneOrRemovedOnes) {
    engine::Engine world;
    StaticNotice<int> notice;
    std::vector<std::string> calls;
    engine::GameObject& bot = world.CreateGameObject("Bot");
    const auto first = notice.Add([&](int value) { calls.push_back("first " + std::to_string(value)); });
    // This listener is tied to the bot object and gives no token to remove it by; it leaves the
    // list when the object is destroyed.
    notice.Add(bot, [&](int value) { calls.push_back("bot " + std::to_string(value)); });
    const auto third = notice.Add([&](int value) {
        calls.push_back("third " + std::to_string(value));
        notice.Remove(first);  // removed during a raise: already called this time
    });
    // The third listener removes the first in the middle of this raise, so the notice must
    // tolerate a change to its list while it is calling.
    notice.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1", "bot 1", "third 1"));

    calls.clear();
    world.Destroy(bot);
    // The step lets the destruction take effect. One listener is left: the first was removed
    // during the raise and the bot's went with its object.
    world.StepSeconds(0.02);
    EXPECT_EQ(notice.SubscriberCount(), 1u);
    // The third listener asks again to remove the first, which is already gone; that must have no
    // effect on the raise.
    notice.Raise(2);
    EXPECT_THAT(calls, ElementsAre("third 2"));
    EXPECT_TRUE(notice.Remove(third));
    EXPECT_FALSE(notice.Remove(third));
    EXPECT_FALSE(notice.HasSubscribers());
    // An empty function is not added and yields 0, so a caller can tell this result from a working
    // subscription.
    EXPECT_EQ(notice.Add(StaticNotice<int>::Function{}), 0u);
}

}  // namespace
}  // namespace Game01::Scripts::Mechanic
