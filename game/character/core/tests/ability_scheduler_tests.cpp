// The scheduler's pass: who is asked, who starts, who is stopped, in what order, and the stop
// guard — including the mended faults: a replaced ability always runs its stop, the stop handler
// acts only for the current ability and is subscribed once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/character/core/ability_scheduler.h"
#include "game/character/core/abstract_combat.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

using Abilities::AbstractAbility;

// Describes one ScriptedAbility to make. The order of the entries becomes the order of the
// components, which decides between equal priorities.
struct AbilityEntry {
    std::string label;
    int priority;
};

// A character whose abilities all write into one journal, so that a test can compare the calls of
// a whole pass in order. There is no scheduler until Build runs or a test adds one itself, and
// Current must not be called before that.
class SchedulerTest : public ::testing::Test {
protected:
    // Abilities first, then the scheduler, which collects them when it is created.
    void Build(const std::vector<AbilityEntry>& entries) {
        for (const AbilityEntry& entry : entries)
            abilities.push_back(&object.AddComponent<ScriptedAbility>(entry.label, entry.priority, journal));
        scheduler = &object.AddComponent<AbilityScheduler>();
        // Closes each pass with a mark, which shows that the update came before the end of the
        // pass.
        scheduler->OnUpdatedAbilities.Add([this] { journal.Write("updated"); });
    }
    // The search result is used without a check, so the label must be one that was given to Build.
    // With equal labels the first one added is returned.
    ScriptedAbility& Get(const std::string& label) {
        return **std::find_if(abilities.begin(), abilities.end(), [&](auto* a) { return a->label() == label; });
    }
    std::string Current() const {
        // The cast gives null for no ability and also for one of another type, and both read as
        // "none".
        const auto* current = dynamic_cast<const ScriptedAbility*>(scheduler->CurrentAbility());
        return current == nullptr ? "none" : current->label();
    }
    // One frame of `seconds`, with a fresh journal.
    void Pass(double seconds = 0.05) {
        // Clearing first leaves just this frame's calls. The default of 0.05 s is inside the 0.1 s
        // stop guard, so tests that need a self-stop to work pass 0.2.
        journal.entries.clear();
        engine.StepSeconds(seconds);
    }

    // Must stay above object, which is created from it: members are initialised in the order they
    // are declared.
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Character");
    Journal journal;
    std::vector<ScriptedAbility*> abilities;
    AbilityScheduler* scheduler = nullptr;
};

// One selection to decide. An empty running label means that nothing was started beforehand.
struct SelectionCase {
    const char* name;
    std::vector<AbilityEntry> abilities;
    std::string running;  // started in an earlier pass, then no longer ready
    std::vector<std::string> readyNow;
    std::string expected;
};

TEST_F(SchedulerTest, SelectsTheReadyAbilityOfStrictlyHighestPriority) {
    // In the second row A5 and B5 tie at 5. A5 wins because it was added earlier, although B5 is
    // made ready before it and C3 is the first component.
    const std::vector<SelectionCase> cases = {
        {"first of equals in component order", {{"A5", 5}, {"B5", 5}, {"C3", 3}}, "", {"A5", "B5", "C3"}, "A5"},
        {"order, not position, decides", {{"C3", 3}, {"A5", 5}, {"B5", 5}}, "", {"C3", "B5", "A5"}, "A5"},
        {"equal priority never takes over", {{"Run5", 5}, {"Other5", 5}}, "Run5", {"Other5"}, "Run5"},
        {"higher priority takes over in the same pass", {{"Run5", 5}, {"Up6", 6}}, "Run5", {"Up6"}, "Up6"},
        {"lower priority waits", {{"Run5", 5}, {"Low1", 1}}, "Run5", {"Low1"}, "Run5"},
        {"nothing ready, nothing runs", {{"A", 1}, {"B", 2}}, "", {}, "none"},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own engine, character and log, so an ability left running by one row
        // cannot affect the next. The fixture's own character is not used here.
        engine::Engine local;
        engine::GameObject& character = local.CreateGameObject("Character");
        Journal log;
        std::vector<ScriptedAbility*> made;
        for (const AbilityEntry& entry : c.abilities)
            made.push_back(&character.AddComponent<ScriptedAbility>(entry.label, entry.priority, log));
        auto& passes = character.AddComponent<AbilityScheduler>();
        auto find = [&](const std::string& label) {
            return *std::find_if(made.begin(), made.end(), [&](auto* a) { return a->label() == label; });
        };
        if (!c.running.empty()) {
            find(c.running)->ready = true;
            local.StepSeconds(0.2);
            // The ability keeps running after this, because a running ability is not asked again
            // whether it is ready. This is how the third row can hold Run5 against a ready ability
            // of equal priority.
            find(c.running)->ready = false;
        }
        for (const std::string& label : c.readyNow) find(label)->ready = true;
        local.StepSeconds(0.2);
        const auto* current = dynamic_cast<const ScriptedAbility*>(passes.CurrentAbility());
        EXPECT_EQ(current == nullptr ? "none" : current->label(), c.expected);
    }
}

TEST_F(SchedulerTest, AsksEveryOtherAbilityBeforeStartingAndUpdatesTheNewOneInTheSamePass) {
    // High stands before Mid on purpose: a scheduler that ended its search at the first winner
    // would leave "ask Mid" out of the second pass.
    Build({{"Low", 1}, {"High", 3}, {"Mid", 2}});
    Get("Low").ready = true;
    Pass();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"ask Low", "ask High", "ask Mid", "start Low", "update Low", "updated"}));

    Get("Mid").ready = true;
    Get("High").ready = true;
    Pass(0.2);
    // The running ability is never asked; both others are asked although High already won.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"ask High", "ask Mid", "stop Low", "start High", "update High", "updated"}));
}

TEST_F(SchedulerTest, ReplacingRaisesTheEventsInOrder) {
    Build({{"Old", 1}, {"New", 2}});
    // These listeners are added before anything has started, so they are on the events ahead of
    // the scheduler's own stop handler. That puts "Old abilityStopped" before "OnAbilityStopped
    // Old" below.
    for (ScriptedAbility* ability : abilities) {
        ability->abilityStarted.Add([this](AbstractAbility& a) { journal.Write(dynamic_cast<ScriptedAbility&>(a).label() + " abilityStarted"); });
        ability->abilityStopped.Add([this](AbstractAbility& a) { journal.Write(dynamic_cast<ScriptedAbility&>(a).label() + " abilityStopped"); });
    }
    scheduler->OnAbilityStarted.Add([this](AbstractAbility& a) { journal.Write("OnAbilityStarted " + dynamic_cast<ScriptedAbility&>(a).label()); });
    scheduler->OnAbilityStopped.Add([this](AbstractAbility& a) { journal.Write("OnAbilityStopped " + dynamic_cast<ScriptedAbility&>(a).label()); });
    Get("Old").ready = true;
    Pass();
    Get("New").ready = true;
    Pass(0.2);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"ask New", "stop Old", "Old abilityStopped", "OnAbilityStopped Old",
                                                         "start New", "New abilityStarted", "OnAbilityStarted New",
                                                         "update New", "updated"}));
    // The last ability is the one that was replaced, not the one now running.
    EXPECT_EQ(scheduler->LastAbility(), &Get("Old"));
}

TEST_F(SchedulerTest, AnAbilityStoppingItselfIsHeldByTheGuardForATenthOfASecond) {
    struct GuardCase {
        const char* name;
        double secondsAfterStart;
        bool stillRunning;
    };
    // The limit itself is past the guard: a stop is ignored at 0.05 s and obeyed at exactly 0.1 s,
    // counted from the frame in which Quitter started.
    const GuardCase cases[] = {
        {"0.05 s: ignored", 0.05, true},
        {"exactly 0.1 s: stops", 0.1, false},
        {"0.15 s: stops", 0.15, false},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine local;
        engine::GameObject& character = local.CreateGameObject("Character");
        Journal log;
        auto& quitter = character.AddComponent<ScriptedAbility>("Quitter", 5, log);
        auto& other = character.AddComponent<ScriptedAbility>("Other", 1, log);
        auto& passes = character.AddComponent<AbilityScheduler>();
        quitter.ready = true;
        local.StepSeconds(0.05);  // starts
        // From here Other is ready, but its priority 1 cannot displace Quitter at 5. It gets its
        // turn only if Quitter really stops.
        quitter.ready = false;
        other.ready = true;
        quitter.onUpdate = [](ScriptedAbility& self) { self.StopAbility(); };
        log.entries.clear();
        local.StepSeconds(c.secondsAfterStart);
        EXPECT_EQ(quitter.IsAbilityRunning(), c.stillRunning);
        if (c.stillRunning) {
            EXPECT_EQ(passes.CurrentAbility(), &quitter);
            // A refused stop must leave the ability working. With the handler removed, the next
            // frame, 0.06 s after the start, still has to update it.
            quitter.onUpdate = nullptr;
            log.entries.clear();
            local.StepSeconds(0.01);
            EXPECT_NE(std::find(log.entries.begin(), log.entries.end(), "update Quitter"), log.entries.end());
        } else {
            // No ability for the rest of that pass, even though Other was ready.
            EXPECT_EQ(passes.CurrentAbility(), nullptr);
            EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "start Other"), 0);
            local.StepSeconds(0.01);
            EXPECT_EQ(passes.CurrentAbility(), &other);
        }
    }
}

TEST_F(SchedulerTest, AReplacedAbilityRunsItsStopEvenInsideItsGuard) {
    Build({{"Roll", 1}, {"Fall", 2}});
    Get("Roll").ready = true;
    Pass();
    // Fall takes over by priority, 2 against 1, at an age where a stop asked for by Roll itself
    // would be ignored.
    Get("Fall").ready = true;
    Pass(0.05);  // 0.05 s after the roll started
    EXPECT_FALSE(Get("Roll").IsAbilityRunning());
    EXPECT_NE(std::find(journal.entries.begin(), journal.entries.end(), "stop Roll"), journal.entries.end());
    EXPECT_EQ(Current(), "Fall");
    EXPECT_EQ(journal.entries.back(), "updated");
    // The update comes just before the closing mark, so the new ability already acts in the pass
    // that replaced the old one.
    EXPECT_EQ(journal.entries[journal.entries.size() - 2], "update Fall");
    // A handler left on the replaced ability would let a later stop of it reach the scheduler.
    EXPECT_EQ(Get("Roll").abilityStopped.count(), 0u);
}

TEST_F(SchedulerTest, TheStopHandlerIsSubscribedOnceAndActsOnlyForTheCurrentAbility) {
    Build({{"A", 1}, {"B", 2}});
    int stoppedEvents = 0;
    scheduler->OnAbilityStopped.Add([&](AbstractAbility&) { ++stoppedEvents; });
    // Starting the same ability three times brings out a handler that is added again or not taken
    // off: the count would be 2 in the second cycle.
    for (int cycle = 0; cycle < 3; ++cycle) {
        Get("A").ready = true;
        Pass(0.2);
        EXPECT_EQ(Get("A").abilityStopped.count(), 1u) << "cycle " << cycle;
        Get("A").ready = false;
        Get("A").onUpdate = [](ScriptedAbility& self) { self.StopAbility(); };
        // This pass is 0.2 s after the start and so past the guard, which lets the self-stop
        // through.
        Pass(0.2);
        Get("A").onUpdate = nullptr;
        EXPECT_EQ(Get("A").abilityStopped.count(), 0u) << "cycle " << cycle;
    }
    EXPECT_EQ(stoppedEvents, 3);

    // B replaces A; a late stop of A by itself must not end B.
    Get("A").ready = true;
    Pass(0.2);
    Get("A").ready = false;
    Get("B").ready = true;
    Pass(0.2);
    ASSERT_EQ(Current(), "B");
    // Read after the takeover, because replacing A raised the event too. A rise from here on could
    // come only from the late stop below.
    const int before = stoppedEvents;
    Get("A").StopAbility();
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(stoppedEvents, before);
}

TEST_F(SchedulerTest, WithoutAbilitiesEveryPassStillEnds) {
    Build({});
    for (int i = 0; i < 3; ++i) Pass();
    // The journal is cleared before each pass, so this one entry belongs to the third pass alone.
    EXPECT_EQ(journal.entries, std::vector<std::string>{"updated"});
    EXPECT_EQ(scheduler->CurrentAbility(), nullptr);
}

TEST_F(SchedulerTest, ADisabledAbilityIsNeitherAskedNorStarted) {
    Build({{"Off", 9}, {"On", 1}});
    Get("Off").ready = true;
    Get("On").ready = true;
    // Off is ready and would win by 9 to 1, so being disabled is the one thing that keeps it out.
    Get("Off").SetEnabled(false);
    Pass();
    EXPECT_EQ(Current(), "On");
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "ask Off"), 0);
}

TEST_F(SchedulerTest, AfterStopSchedulerNothingIsSelectedOrUpdatedAndTheRunningAbilityKeepsItsFlag) {
    Build({{"Run", 1}, {"Better", 5}});
    Get("Run").ready = true;
    Pass();
    scheduler->StopScheduler();
    Get("Better").ready = true;
    Pass(0.2);
    Pass(0.2);
    // Better would win by 5 to 1 if a selection still took place. Even the closing "updated" is
    // absent, so the pass does not run at all.
    EXPECT_TRUE(journal.entries.empty());
    // Stopping the scheduler does not end the running ability, which stays current with its flag
    // set. A combat layer is treated differently and is let go, as the combat test below shows.
    EXPECT_EQ(Current(), "Run");
    EXPECT_TRUE(Get("Run").IsAbilityRunning());
}

// A combat layer that lets only the listed abilities run and is ready when told.
class GateCombat final : public Combat::AbstractCombat {
public:
    GateCombat(engine::GameObject& owner, Journal& journal) : AbstractCombat(owner), journal_(&journal) {}
    bool CombatReadyToRun() override { return ready; }
    void UpdateCombat() override { journal_->Write("combat update"); }
    void OnStartCombat() override { journal_->Write("combat start"); }
    void OnStopCombat() override { journal_->Write("combat stop"); }
    bool ready = false;

private:
    // Not owned. Sharing the abilities' journal puts the layer's calls and theirs in one order.
    Journal* journal_;
};

TEST_F(SchedulerTest, ACurrentCombatLayerOnlyLetsItsAllowedAbilitiesStart) {
    // Put together by hand instead of through Build, so that the combat layer too is on the object
    // before the scheduler is created.
    auto& walk = object.AddComponent<ScriptedAbility>("Walk", 1, journal);
    auto& forbidden = object.AddComponent<ScriptedAbility>("Forbidden", 9, journal);
    auto& aim = object.AddComponent<GateCombat>(journal);
    aim.AllowedAbilities = {engine::MakeHandle<AbstractAbility>(&walk)};
    scheduler = &object.AddComponent<AbilityScheduler>();
    int combatUpdates = 0;
    scheduler->OnCombatUpdate.Add([&] { ++combatUpdates; });

    walk.ready = true;
    aim.ready = true;
    Pass();
    EXPECT_EQ(scheduler->CurrentCombat(), &aim);
    EXPECT_TRUE(aim.IsCombatRunning());
    EXPECT_EQ(aim.abilityRunning(), &walk);
    // The layer is updated in the pass that starts it, so the count is 1 here and 2 after the
    // second pass. StopScheduler adds none.
    EXPECT_EQ(combatUpdates, 1);

    // By priority alone this one would take over, 9 against 1. It is missing from the layer's
    // list, so Walk stays.
    forbidden.ready = true;
    Pass(0.2);
    EXPECT_EQ(scheduler->CurrentAbility(), &walk);
    EXPECT_NE(std::find(journal.entries.begin(), journal.entries.end(), "combat update"), journal.entries.end());

    scheduler->StopScheduler();
    EXPECT_EQ(scheduler->CurrentCombat(), nullptr);
    EXPECT_FALSE(aim.IsCombatRunning());
    EXPECT_EQ(combatUpdates, 2);
    // Null is answered with false, although the list is not empty.
    EXPECT_FALSE(aim.IsAbilityAllowed(nullptr));
}

}  // namespace
}  // namespace Vellotrix::testing
