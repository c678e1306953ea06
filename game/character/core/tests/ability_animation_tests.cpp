// An ability's two animation helpers: the end-of-state test and the guarded cross-fade.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "game/character/core/tests/character_test_world.h"

namespace Vellotrix::testing {
namespace {

// States that stand still (speed 0), so a test can put one at any normalised time.
constexpr const char* kFrozenStates = R"({
  "layers": [ { "name": "Base", "states": [
    { "name": "Air.Hard Land", "length": 1.0, "speed": 0 },
    { "name": "Other", "length": 1.0, "speed": 0 } ] } ]
})";

// One object with a frozen animator and one ability to question about it; each test puts the
// animator in a state by hand and then asks the helpers.
class AbilityAnimationTest : public ::testing::Test {
protected:
    AbilityAnimationTest() {
        auto& object = engine.CreateGameObject("Character");
        animator = &object.AddComponent<engine::Animator>(
            engine::ParseAnimatorController(nlohmann::json::parse(kFrozenStates), "test/frozen"));
        ability = &object.AddComponent<ScriptedAbility>("Probe", 1, journal);
        engine.StepSeconds(kFrame);  // the ability starts and takes the animator
    }
    // Jumps without a fade, then runs one frame so that the animator has taken the request before
    // a test reads it. With speed 0 that frame leaves the time as given.
    void PlayAt(const char* state, float normalizedTime) {
        animator->Play(state, 0, normalizedTime);
        engine.StepSeconds(kFrame);
    }

    engine::Engine engine;
    Journal journal;
    engine::Animator* animator = nullptr;
    ScriptedAbility* ability = nullptr;
};

TEST_F(AbilityAnimationTest, HasFinishedAnimationLooksAtTheLastFivePercentOfTheCurrentCycle) {
    struct Case {
        float normalizedTime;
        bool finished;
    };
    // The fraction of the cycle decides: 2.97 is 0.97 of the third cycle and counts, while 1.0 is
    // the very start of the second and does not. The limit 0.95 is included.
    const Case cases[] = {{0.94f, false}, {0.95f, true}, {0.99f, true}, {1.0f, false},
                          {1.02f, false}, {2.97f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalizedTime);
        PlayAt("Air.Hard Land", c.normalizedTime);
        EXPECT_EQ(ability->HasFinishedAnimation("Air.Hard Land"), c.finished);
    }
}

TEST_F(AbilityAnimationTest, HasFinishedAnimationIsFalseDuringAFadeAndForAnotherState) {
    PlayAt("Air.Hard Land", 0.99f);
    EXPECT_FALSE(ability->HasFinishedAnimation("Other"));
    // The layer name in front is accepted as well as the bare name, although the state's own name
    // holds a dot.
    EXPECT_TRUE(ability->HasFinishedAnimation("Base.Air.Hard Land"));
    // Ten seconds make sure the fade is still running one frame later, so the false below comes
    // from the fade.
    animator->CrossFadeInFixedTime("Other", 10.0f, 0);
    engine.StepSeconds(kFrame);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_FALSE(ability->HasFinishedAnimation("Air.Hard Land"));
}

TEST_F(AbilityAnimationTest, SetAnimationStateFadesOverFixedSecondsAndIgnoresUnknownStates) {
    ability->SetAnimationState("No Such State", 0.1f);
    engine.StepSeconds(kFrame);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Air.Hard Land"));

    ability->SetAnimationState("Other", 0.5f);
    // 0.25 s into a fade of 0.5 s is 0.25 / 0.5 = 0.5.
    engine.StepSeconds(0.25);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST(AbilityWithoutAnimator, HelpersDoNothing) {
    engine::Engine engine;
    Journal journal;
    auto& ability = engine.CreateGameObject("Bare").AddComponent<ScriptedAbility>("Bare", 1, journal);
    engine.StepSeconds(kFrame);
    ability.SetAnimationState("Roll", 0.1f);
    // False and not true: without an animator, code waiting for the end keeps waiting.
    EXPECT_FALSE(ability.HasFinishedAnimation("Roll"));
}

}  // namespace
}  // namespace Vellotrix::testing
