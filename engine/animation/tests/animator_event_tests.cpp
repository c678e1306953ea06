/*
 * Runs an animator on small controllers and checks the events and curve values it produces, then
 * checks the blend weights by themselves. Time moves in steps of 0.1 s, so a step count fixes
 * which event times are crossed. The event tests share a listener that records the weight of each
 * footstep it hears; they clear its list after setting up, so that just the steps under test are
 * counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "engine/animation/blend_weights.h"
#include "engine/animation/tests/animator_fixture.h"

namespace engine {
namespace {

using animation_testing::AnimatorTest;
using animation_testing::Controller;
using animation_testing::FootstepListener;

// Both gaits step at 0.35 of their cycle; the blend decides how strongly each step counts.
constexpr const char* kGaits = R"({
  "parameters": [ { "name": "Speed", "type": "float" }, { "name": "Hand", "type": "float", "default": 0.5 } ],
  "layers": [
    { "name": "Base", "states": [
        { "name": "Move", "loop": true, "blendTree": { "parameter": "Speed", "children": [
            { "name": "Walk", "threshold": 0, "length": 1, "events": [ { "time": 0.35, "function": "Footstep" } ],
              "curves": [ { "parameter": "Hand", "keys": [[0, 0], [1, 1]] } ] },
            { "name": "Run", "threshold": 1, "length": 1, "events": [ { "time": 0.35, "function": "Footstep" } ] } ] } },
        { "name": "Tick", "loop": true, "length": 0.25, "events": [ { "time": 0, "function": "Footstep" } ] },
        { "name": "Once", "length": 0.5, "events": [ { "time": 0, "function": "Footstep" }, { "time": 1, "function": "Footstep" } ] },
        { "name": "Silent", "loop": true, "length": 1, "events": [ { "time": 0.5, "function": "Shout" } ] } ] },
    { "name": "Upper", "weight": 0, "states": [
        { "name": "Wave", "loop": true, "length": 1, "events": [ { "time": 0.35, "function": "Footstep" } ],
          "curves": [ { "parameter": "Hand", "keys": [[0, 1]] } ] } ] }
  ]
})";

// GoogleTest builds a new fixture for each test, so no recorded weights or playback carry over
// from one test to another.
class AnimatorEvents : public AnimatorTest {
protected:
    AnimatorEvents() {
        Make(kGaits);
        // The listener sits on the body because events are handled by components of the animator's
        // own object.
        listener = &body.AddComponent<FootstepListener>();
    }
    FootstepListener* listener = nullptr;
};

TEST_F(AnimatorEvents, EachClipRaisesItsEventsWithItsBlendWeight) {
    struct Case {
        float speed;
        std::vector<float> weights;  // sorted
    };
    const Case cases[] = {
        {0.0f, {1.0f}},         // Run has weight 0 and stays silent
        {0.3f, {0.3f, 0.7f}},
        {0.5f, {0.5f, 0.5f}},
        {1.0f, {1.0f}},
        {2.5f, {1.0f}},         // past the last threshold the last clip plays alone
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.speed);
        animator->SetFloat("Speed", entry.speed);
        // The explicit start time restarts Move, which is already playing from the second case on;
        // otherwise it would go on from where the last case stopped.
        animator->Play("Move", 0, 0.0f);
        listener->weights.clear();
        // Both clips last 1 s, so five steps end at 0.5, well before the event comes round again
        // at 1.35.
        Steps(5);  // one crossing of 0.35
        std::vector<float> weights = listener->weights;
        // Sorting frees the comparison from the order in which the clips raise their events.
        std::sort(weights.begin(), weights.end());
        // A fatal assertion, since the loop below indexes both lists with the same i.
        ASSERT_EQ(weights.size(), entry.weights.size());
        for (std::size_t i = 0; i < weights.size(); ++i) EXPECT_NEAR(weights[i], entry.weights[i], 1e-5f);
    }
}

// Speed is left untouched, so one clip of Move plays at full weight and the recorded weight is the
// fade's share alone: 1 - 0.3 = 0.7.
TEST_F(AnimatorEvents, AFadeScalesTheWeightsOfBothStates) {
    animator->Play("Move", 0, 0.0f);
    Steps(1);
    // Move stands at 0.1 here. Three more steps take it to 0.4, and the last of them crosses 0.35
    // with 0.3 s of the 1 s fade gone.
    animator->CrossFadeInFixedTime("Silent", 1.0f);
    listener->weights.clear();
    Steps(3);  // Move crosses 0.35 when the fade is at 0.3
    ASSERT_EQ(listener->weights.size(), 1u);
    EXPECT_NEAR(listener->weights[0], 0.7f, 1e-5f);
}

TEST_F(AnimatorEvents, EventsFireOncePerCrossingFromTheStartOfAState) {
    struct Case {
        const char* state;
        int steps;
        std::size_t count;
    };
    // Three steps of Once are 0.3 s of a 0.5 s clip, a normalised time of 0.6, so its end event is
    // still ahead. Thirty steps go far past 1 and still add just that one event.
    const Case cases[] = {
        {"Tick", 1, 1},   // an event at 0 fires as the state starts
        {"Tick", 9, 4},   // 0.9 s of a 0.25 s loop: its starts at 0, 0.25, 0.5 and 0.75
        {"Once", 3, 1},   // the end event waits for time 1
        {"Once", 30, 2},  // a single play never fires again, however long it holds
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(std::string(entry.state) + " x" + std::to_string(entry.steps));
        animator->Play(entry.state, 0, 0.0f);
        listener->weights.clear();
        Steps(entry.steps);
        EXPECT_EQ(listener->weights.size(), entry.count);
    }
}

TEST_F(AnimatorEvents, ALayerOfWeightZeroRaisesNothingAndAnUnheardEventWarnsOnce) {
    animator->Play("Silent");
    // Wave belongs to the second layer, so it plays beside Silent instead of replacing it.
    animator->Play("Wave");
    // In 2.5 s Silent passes 0.5 and 1.5, so Shout goes unheard more than once and a warning per
    // event would be counted below. Wave crosses its footstep too, but its layer has weight 0.
    Steps(25);
    EXPECT_TRUE(listener->weights.empty());
    std::size_t warnings = 0;
    for (const std::string& line : log.TextsAt(LogLevel::Warning))
        warnings += line == "Animator on 'Body': no component of the object handles the animation event 'Shout'" ? 1u : 0u;
    EXPECT_EQ(warnings, 1u);

    animator->SetLayerWeight(1, 1.0f);
    // Ten steps are one full cycle of Wave, which holds a single crossing of 0.35 wherever the
    // cycle begins.
    Steps(10);
    EXPECT_EQ(listener->weights.size(), 1u);
}

TEST_F(AnimatorEvents, CurvesWriteTheirParameterBlendedByClipAndLayer) {
    struct Case {
        const char* label;
        float speed;
        float upperWeight;
        float hand;  // after 0.4 s of Move: Walk's curve reads 0.4
    };
    // The second case comes to 0.2 + 0.25 = 0.45, where 0.25 is the run's half of Hand's default
    // 0.5. The third comes to 0.2 + 0.5 = 0.7, as Wave's one key holds its curve at 1.
    const Case cases[] = {
        {"walk alone", 0.0f, 0.0f, 0.4f},
        {"half run: the run has no curve and gives the default", 0.5f, 0.0f, 0.5f * 0.4f + 0.5f * 0.5f},
        {"upper layer at half weight over it", 0.0f, 0.5f, 0.5f * 0.4f + 0.5f * 1.0f},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.label);
        // The calls to Play below give no start time, so each case needs the controller set anew
        // for Move and Wave to begin at 0.
        animator->SetController(Controller(kGaits));
        animator->SetFloat("Speed", entry.speed);
        animator->SetLayerWeight(1, entry.upperWeight);
        animator->Play("Move");
        animator->Play("Wave");
        Steps(4);
        EXPECT_NEAR(animator->GetFloat("Hand"), entry.hand, 1e-4f);
    }
    animator->Play("Silent");
    animator->SetLayerWeight(1, 0.0f);
    // A request waits for the next step, so Move is left only here. Hand is set after that and
    // must then survive a step in which no clip with weight carries its curve.
    Steps(1);
    animator->SetFloat("Hand", 0.25f);
    Steps(1);
    // Compared exactly, because even a blend that came out close to 0.25 would mean the parameter
    // had been written.
    EXPECT_EQ(animator->GetFloat("Hand"), 0.25f) << "a parameter no clip animates keeps what the game set";
}

Motion Tree(MotionType type, std::vector<MotionChild> children) {
    Motion motion;
    motion.type = type;
    motion.children = std::move(children);
    return motion;
}

MotionChild At(float x, float y) {
    MotionChild child;
    child.position = Vector2(x, y);
    return child;
}

MotionChild AtThreshold(float threshold) {
    MotionChild child;
    child.threshold = threshold;
    return child;
}

// The repeated threshold 2 makes a pair of no width. A value of 2 stops at the first of them with
// t = 1, and a value of 3 passes over the pair to the last two children, so neither divides by
// zero.
TEST(BlendWeights, OneDimensionSharesBetweenNeighboursAndClampsAtTheEnds) {
    const Motion motion = Tree(MotionType::Blend1D, {AtThreshold(0), AtThreshold(2), AtThreshold(2), AtThreshold(6)});
    struct Case {
        float value;
        std::vector<float> weights;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 0}}, {0.5f, {0.75f, 0.25f, 0, 0}}, {2.0f, {0, 1, 0, 0}},
        {3.0f, {0, 0, 0.75f, 0.25f}}, {9.0f, {0, 0, 0, 1}},
    };
    std::vector<float> weights;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.value);
        ComputeBlendWeights(motion, Vector2(entry.value, 0), weights);
        ASSERT_EQ(weights.size(), entry.weights.size());
        for (std::size_t i = 0; i < weights.size(); ++i) EXPECT_NEAR(weights[i], entry.weights[i], 1e-6f);
    }
}

TEST(BlendWeights, TwoDimensionsGiveAChildItsOwnPointAndAlwaysSumToOne) {
    // A strafe layout: centre and four directions.
    const Motion motion = Tree(MotionType::Blend2D, {At(0, 0), At(0, 1), At(0, -1), At(-1, 0), At(1, 0)});
    std::vector<float> weights;
    ComputeBlendWeights(motion, Vector2(0, 1), weights);
    EXPECT_NEAR(weights[1], 1.0f, 1e-6f);
    // Halfway between the centre and the forward child each keeps 0.5. The other three get 0,
    // because the sample lies a full band or more away from them toward the centre.
    ComputeBlendWeights(motion, Vector2(0, 0.5f), weights);
    EXPECT_NEAR(weights[0], 0.5f, 1e-6f);
    EXPECT_NEAR(weights[1], 0.5f, 1e-6f);
    // Two of the samples lie outside the layout: at (5, 0) the right child plays alone, and at
    // (-2, -2) the left and backward children share equally.
    for (const Vector2 sample : {Vector2(0.3f, 0.8f), Vector2(-2, -2), Vector2(0.7f, -0.1f), Vector2(5, 0)}) {
        ComputeBlendWeights(motion, sample, weights);
        EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0f), 1.0f, 1e-5f);
        EXPECT_TRUE(std::all_of(weights.begin(), weights.end(), [](float w) { return w >= 0.0f; }));
    }
}

}  // namespace
}  // namespace engine
