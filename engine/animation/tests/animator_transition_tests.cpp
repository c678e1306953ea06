/*
 * Plays small state machines step by step and compares the state seen after each step with a
 * written timeline. A case sets parameters or triggers just before chosen steps, so the timeline
 * shows the exact step at which an exit time or a condition takes effect. The states' clocks
 * advance by fixed amounts, and most exit times lie between two steps, so rounding cannot shift
 * those crossings. A separate test covers where a destination's own clock starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/animation/tests/animator_fixture.h"

namespace engine {
namespace {

using animation_testing::AnimatorTest;

// Steps of 0.1 s: a 1 s state moves 0.1 a step, the 0.5 s jump 0.2.
constexpr const char* kJumper = R"({
  "parameters": [
    { "name": "Grounded", "type": "bool", "default": true },
    { "name": "Jump", "type": "trigger" },
    { "name": "Speed", "type": "float" },
    { "name": "Mode", "type": "int" }
  ],
  "layers": [ { "name": "Base", "states": [
    { "name": "Idle", "loop": true, "length": 1, "transitions": [
        { "to": "Air.Jump", "conditions": [ { "parameter": "Jump", "mode": "if" } ] },
        { "to": "Walk", "exitTime": 0.45, "conditions": [ { "parameter": "Speed", "mode": "greater", "value": 0.1 } ] },
        { "to": "Swim", "conditions": [ { "parameter": "Mode", "mode": "equals", "value": 2 } ] } ] },
    { "name": "Walk", "loop": true, "length": 1, "transitions": [
        { "to": "Idle", "exitTime": 1.5, "conditions": [ { "parameter": "Speed", "mode": "less", "value": 0.1 } ] } ] },
    { "name": "Swim", "loop": true, "length": 1 },
    { "name": "Air.Jump", "length": 0.5, "transitions": [
        { "to": "Land", "exitTime": 1, "normalizedDuration": 0.4, "conditions": [ { "parameter": "Grounded", "mode": "if" } ] } ] },
    { "name": "Land", "length": 1, "transitions": [ { "to": "Idle", "exitTime": 0.65, "duration": 0 } ] }
  ] } ]
})";

// Actions by step number (1-based, run before that step) and the state seen after each step,
// as runs of (state, steps): "A" for a state, "A>B" for a fade from A to B.
struct TransitionCase {
    const char* label;
    // A map holds one action per step number, so several changes before the same step go into one
    // lambda.
    std::map<int, std::function<void(Animator&)>> actions;
    std::vector<std::pair<const char*, int>> expected;
};

// Turns {"Idle", 4}, {"Walk", 2} into six entries, one per step; the size of the result also
// decides how many steps a case runs.
std::vector<std::string> Expand(const std::vector<std::pair<const char*, int>>& runs) {
    std::vector<std::string> steps;
    for (const auto& [state, count] : runs) steps.insert(steps.end(), static_cast<std::size_t>(count), state);
    return steps;
}

class AnimatorTransitions : public AnimatorTest {
protected:
    std::string Seen() const {
        // An empty next state means that no fade is running.
        const std::string next = Next();
        return next.empty() ? Current() : Current() + ">" + next;
    }
};

TEST_F(AnimatorTransitions, ExitTimesAndConditionsDecideWhenAStateLeaves) {
    // Idle crosses 0.45 in step 5 (0.4 to 0.5); missed there, the next chance is 1.45, in step 15.
    // Walk entered in step 5 passes 1.5 around step 20 but leaves in step 23, when Speed drops.
    // Air.Jump ends by step 6 and waits for Grounded until step 9; its fade of 0.4 x 0.5 s takes
    // steps 9 and 10. Land's clock runs from the start of that fade, so it passes 0.65 in step 16.
    const TransitionCase cases[] = {
        {"looping: leaves where the exit time is crossed",
         {{2, [](Animator& a) { a.SetFloat("Speed", 1.0f); }}},
         {{"Idle", 4}, {"Walk", 2}}},
        {"looping: a condition met after the exit time waits for the next loop",
         {{7, [](Animator& a) { a.SetFloat("Speed", 1.0f); }}},
         {{"Idle", 14}, {"Walk", 1}}},
        {"looping exit time past 1: once reached, the condition may come later",
         {{1, [](Animator& a) { a.SetFloat("Speed", 1.0f); }}, {23, [](Animator& a) { a.SetFloat("Speed", 0.0f); }}},
         {{"Idle", 4}, {"Walk", 18}, {"Idle", 1}}},
        {"no exit time: leaves at the first step the condition holds",
         {{3, [](Animator& a) { a.SetInteger("Mode", 2); }}},
         {{"Idle", 2}, {"Swim", 1}}},
        {"single play: waits for its condition past the exit time, then fades over 0.4 of its length",
         {{1, [](Animator& a) { a.SetTrigger("Jump"); a.SetBool("Grounded", false); }},
          {9, [](Animator& a) { a.SetBool("Grounded", true); }}},
         {{"Air.Jump", 8}, {"Air.Jump>Land", 2}, {"Land", 5}, {"Idle", 1}}},
        {"a trigger is used up by the transition it fires",
         {{1, [](Animator& a) { a.SetTrigger("Jump"); a.SetBool("Grounded", false); }},
          {5, [](Animator& a) { a.Play("Idle"); }}},
         {{"Air.Jump", 4}, {"Idle", 3}}},
        {"a trigger reset before the step fires nothing",
         {{2, [](Animator& a) { a.SetTrigger("Jump"); a.ResetTrigger("Jump"); }}},
         {{"Idle", 3}}},
        {"the first transition that holds wins",
         {{1, [](Animator& a) { a.SetInteger("Mode", 2); a.SetTrigger("Jump"); }}},
         {{"Air.Jump", 1}}},
    };
    for (const TransitionCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        // A new animator for each case, so parameters begin at their defaults, Grounded being
        // true, and no trigger is left pending.
        Make(kJumper);
        const std::vector<std::string> expected = Expand(entry.expected);
        std::vector<std::string> seen;
        for (int step = 1; step <= static_cast<int>(expected.size()); ++step) {
            // The action comes before the step, so a change listed at step 3 can already switch
            // the state seen after step 3.
            if (const auto it = entry.actions.find(step); it != entry.actions.end()) it->second(*animator);
            Steps(1);
            seen.push_back(Seen());
        }
        // Whole timelines are compared, so a failure prints both and shows by how many steps they
        // differ.
        EXPECT_EQ(seen, expected);
        engine.Destroy(*animator);
        Steps(1);
    }
}

TEST_F(AnimatorTransitions, ADestinationStartsAtItsOffset) {
    Make(R"({"layers": [{"name": "Base", "states": [
        {"name": "A", "length": 1, "transitions": [{"to": "B", "exitTime": 0.15, "offset": 0.5, "duration": 0.1}]},
        {"name": "B", "loop": true, "length": 1}]}]})");
    // A goes from 0.1 to 0.2 in the second step and so crosses 0.15.
    Steps(2);
    EXPECT_EQ(Next(), "B");
    // B stands exactly at its offset: the 0.05 by which A overshot its exit time is not added.
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // The fade lasts 0.1 s, one step, in which B also advances from 0.5 to 0.6.
    Steps(1);
    EXPECT_EQ(Current(), "B");
    EXPECT_NEAR(Time(), 0.6f, 1e-5f);
}

}  // namespace
}  // namespace engine
