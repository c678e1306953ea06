// The state machine on its own: entry and exit order, no re-entry, unknown types, changes made
// from inside a state, and its debug lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/log.h"
#include "game/gameplay/bots/state_machine.h"

namespace Game01::Scripts::FSM {
namespace {

using Calls = std::vector<std::string>;

// A state that writes "<name>.<hook>" for each hook and may run an action on entry.
template <int N>
class Recording final : public IState {
public:
    // Each N is a separate type, which the machine needs to tell states apart; 0 gives "A", 1
    // gives "B" and other values give "C".
    static constexpr std::string_view kName = N == 0 ? "A" : (N == 1 ? "B" : "C");
    explicit Recording(Calls& calls) : calls_(calls) {}
    void OnEnter() override {
        calls_.push_back(std::string(kName) + ".enter");
        // The entry is recorded before the action runs, so a change made by the action shows up
        // after it. The test for an empty function is needed because calling one throws.
        if (onEnter) onEnter();
    }
    void OnUpdate() override { calls_.push_back(std::string(kName) + ".update"); }
    void OnExit() override { calls_.push_back(std::string(kName) + ".exit"); }
    std::string_view Name() const override { return kName; }
    std::function<void()> onEnter;

private:
    Calls& calls_;
};
using StateA = Recording<0>;
using StateB = Recording<1>;
using Unregistered = Recording<2>;

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        auto a = std::make_unique<StateA>(calls);
        auto b = std::make_unique<StateB>(calls);
        // The raw pointers are taken before ownership moves to the machine. They only observe:
        // after a test replaces a state, the old pointer must not be used.
        a_ = a.get();
        b_ = b.get();
        fsm.AddState(std::move(a));
        fsm.AddState(std::move(b));
    }

    engine::CapturingLogSink log;
    // Declared before the machine and so destroyed after it, because the states keep a reference
    // to this list.
    Calls calls;
    StateMachine fsm;
    StateA* a_ = nullptr;
    StateB* b_ = nullptr;
};

TEST_F(StateMachineTest, NoStateUntilTheFirstChangeAndUpdateReachesOnlyTheCurrent) {
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    fsm.ChangeState<StateA>();
    fsm.Update();
    fsm.ChangeState<StateB>();
    fsm.Update();
    EXPECT_EQ(calls, (Calls{"A.enter", "A.update", "A.exit", "B.enter", "B.update"}));
    EXPECT_TRUE(fsm.IsCurrentState<StateB>());
    EXPECT_FALSE(fsm.IsCurrentState<StateA>());
}

TEST_F(StateMachineTest, AChangeToTheCurrentTypeIsNotAReEntry) {
    fsm.ChangeState<StateA>();
    fsm.ChangeState<StateA>();
    EXPECT_EQ(calls, (Calls{"A.enter"}));
}

TEST_F(StateMachineTest, AnUnregisteredTypeIsReportedAndThePreviousStateStaysAfterItsExit) {
    fsm.ChangeState<StateA>();
    // The exit hook of A runs although no state takes over, so A stays current after its exit and
    // without a second entry.
    fsm.ChangeState<Unregistered>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "State C not found!"));
    EXPECT_TRUE(fsm.IsCurrentState<StateA>());
    EXPECT_EQ(calls, (Calls{"A.enter", "A.exit"}));
}

TEST_F(StateMachineTest, AChangeFromInsideAnEntryRunsAtOnce) {
    // The nested change runs while A's entry is still on the stack: A exits and B enters before
    // the outer ChangeState returns.
    a_->onEnter = [this] { fsm.ChangeState<StateB>(); };
    fsm.ChangeState<StateA>();
    EXPECT_EQ(calls, (Calls{"A.enter", "A.exit", "B.enter"}));
    EXPECT_TRUE(fsm.IsCurrentState<StateB>());
}

TEST_F(StateMachineTest, ReplacingTheCurrentStateKeepsTheMachineOnTheNewObject) {
    fsm.ChangeState<StateA>();
    Calls replacementCalls;
    auto replacement = std::make_unique<StateA>(replacementCalls);
    StateA* fresh = replacement.get();
    fsm.AddState(std::move(replacement));
    EXPECT_EQ(fsm.CurrentState(), fresh);
    // The new object receives the update without an entry call, so a replacement starts out as if
    // already entered.
    fsm.Update();
    EXPECT_EQ(replacementCalls, (Calls{"A.update"}));
}

TEST_F(StateMachineTest, DebugLineNamesTheCurrentState) {
    fsm.DebugCurrentState();
    fsm.ChangeState<StateB>();
    fsm.DebugCurrentState();
    EXPECT_EQ(log.TextsAt(engine::LogLevel::Debug), (std::vector<std::string>{"No current state.", "Current State: B"}));
}

TEST_F(StateMachineTest, ExitingForDestructionLeavesNoCurrentState) {
    fsm.ChangeState<StateA>();
    fsm.ExitCurrentState();
    // The update after the exit must reach nobody; a state still current would add "A.update" to
    // the list.
    fsm.Update();
    EXPECT_EQ(calls, (Calls{"A.enter", "A.exit"}));
    EXPECT_EQ(fsm.CurrentStateName(), "");
}

}  // namespace
}  // namespace Game01::Scripts::FSM
