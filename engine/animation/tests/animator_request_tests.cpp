/*
 * Checks how the animator takes requests to play and fade states, and what it then reports about
 * time, weights and transitions. A request is stored per layer and takes effect at the animator's
 * next advancing step, so the tests ask, step the engine by 0.1 s and read the result. The fixture
 * builds a two-layer controller before each test, and loops over cases load it again to return to
 * its first states. Expected times follow from state length: one step moves the 1 s Idle by 0.1
 * and the 2 s Walk by 0.05.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/tests/animator_fixture.h"

namespace engine {
namespace {

using animation_testing::AnimatorTest;
using animation_testing::Probe;

// Each layer starts in its first state, here Idle and Empty. Idle exists in both layers to test
// which one a bare name picks, the dot in Air.Jump tests short names, and Roll takes its speed
// from Run, which defaults to 1.
constexpr const char* kCharacter = R"({
  "parameters": [ { "name": "Run", "type": "float", "default": 1 }, { "name": "Speed", "type": "float" } ],
  "layers": [
    { "name": "Base", "states": [
        { "name": "Idle", "loop": true, "length": 1 },
        { "name": "Walk", "loop": true, "length": 2 },
        { "name": "Air.Jump", "length": 0.5 },
        { "name": "Roll", "length": 1, "speedParameter": "Run" } ] },
    { "name": "Upper", "states": [
        { "name": "Empty" },
        { "name": "Carry", "loop": true, "length": 1 },
        { "name": "Idle", "loop": true, "length": 1 } ] }
  ]
})";

class AnimatorRequests : public AnimatorTest {
protected:
    AnimatorRequests() { Make(kCharacter); }
};

// Update runs before the animator's step and LateUpdate after it, so the same request shows in the
// same frame or one frame later, depending on where it was made.
TEST_F(AnimatorRequests, ARequestShowsAtTheAnimatorStepOfItsFrameNotBefore) {
    Probe& probe = body.AddComponent<Probe>();
    std::vector<std::string> seen;
    int frame = 0;
    probe.onUpdate = [&] {
        // Counted here and merely read in LateUpdate, so both entries of a frame carry the same
        // number.
        ++frame;
        if (frame == 2) animator->Play("Walk");
        // Read after the request on purpose: in frame 2 it still says Idle, which shows that Play
        // changes nothing on the spot.
        seen.push_back("update " + std::to_string(frame) + ": " + Current());
    };
    probe.onLateUpdate = [&] {
        // Recorded before the request below, so "late 3" shows the state that the step of frame 3
        // produced.
        seen.push_back("late " + std::to_string(frame) + ": " + Current());
        if (frame == 3) animator->Play("Air.Jump");
    };
    Steps(5);
    const std::vector<std::string> expected = {
        "update 1: Idle",     "late 1: Idle",
        "update 2: Idle",     "late 2: Walk",      // asked for in Update: the step of the frame shows it
        "update 3: Walk",     "late 3: Walk",      // asked for in LateUpdate, after the step...
        "update 4: Walk",     "late 4: Air.Jump",  // ...so the next frame's step shows it
        "update 5: Air.Jump", "late 5: Air.Jump",
    };
    EXPECT_EQ(seen, expected);
}

// Requests made back to back with no step between them, and what both layers show after the one
// step that follows.
struct RequestSequence {
    const char* label;
    std::function<void(Animator&)> requests;
    const char* base;      // current state of layer 0 after one step
    const char* baseNext;  // next state of layer 0, "" outside a fade
    const char* upper;     // current state of layer 1
};

// A later request replaces the earlier one whole. In "play then fade" the fade starts from Idle,
// because Roll was never entered, and in "fade then play" no fade is left.
TEST_F(AnimatorRequests, TheLastRequestOfALayerWinsAndLayersKeepTheirOwn) {
    const RequestSequence cases[] = {
        {"two plays", [](Animator& a) { a.Play("Walk"); a.Play("Roll"); }, "Roll", "", "Empty"},
        {"fade then play", [](Animator& a) { a.CrossFade("Walk", 0.5f); a.Play("Air.Jump"); }, "Air.Jump", "", "Empty"},
        {"play then fade", [](Animator& a) { a.Play("Roll"); a.CrossFadeInFixedTime("Walk", 0.5f); }, "Idle", "Walk", "Empty"},
        {"one per layer", [](Animator& a) { a.Play("Walk"); a.Play("Carry"); }, "Walk", "", "Carry"},
        {"-1 takes the first layer with the state", [](Animator& a) { a.Play("Idle"); a.Play("Walk", 0); a.Play("Idle"); },
         "Idle", "", "Empty"},
        {"a full path picks its layer", [](Animator& a) { a.Play("Upper.Idle"); }, "Idle", "", "Idle"},
        {"an unknown state keeps the request before it", [](Animator& a) { a.Play("Walk"); a.Play("Fly"); }, "Walk", "", "Empty"},
    };
    for (const RequestSequence& entry : cases) {
        SCOPED_TRACE(entry.label);
        // A fresh controller brings both layers back to their first states; otherwise a case would
        // start where the one before it ended.
        animator->SetController(animation_testing::Controller(kCharacter));
        entry.requests(*animator);
        Steps(1);
        EXPECT_EQ(Current(0), entry.base);
        // Outside a fade the next state's info has an empty name, which is what the "" in the
        // cases stands for.
        EXPECT_EQ(Next(0), entry.baseNext);
        EXPECT_EQ(Current(1), entry.upper);
    }
}

// The step that starts the fade already counts towards it, so 0.1 s of 0.4 s gives 0.25 after one
// step. On the fourth, Walk becomes current at 0.2, having played 0.4 s of its 2 s.
TEST_F(AnimatorRequests, DuringAFadeTheSourceIsCurrentAndTheDestinationNext) {
    Steps(2);  // Idle at 0.2
    animator->CrossFadeInFixedTime("Walk", 0.4f);
    struct Expect {
        const char* current;
        const char* next;
        float progress;
        float currentTime;
    };
    const Expect timeline[] = {
        {"Idle", "Walk", 0.25f, 0.3f}, {"Idle", "Walk", 0.5f, 0.4f}, {"Idle", "Walk", 0.75f, 0.5f}, {"Walk", "", 0.0f, 0.2f},
    };
    for (const Expect& expect : timeline) {
        Steps(1);
        EXPECT_EQ(Current(), expect.current);
        EXPECT_EQ(Next(), expect.next);
        // An empty expected name marks the row where the fade is over, so no separate flag is
        // needed.
        EXPECT_EQ(animator->IsInTransition(0), expect.next[0] != '\0');
        EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, expect.progress, 1e-4f);
        EXPECT_NEAR(Time(), expect.currentTime, 1e-4f) << "both states keep playing during the fade";
    }
}

// After 0.1 s of a 0.4 s fade the weights are 0.75 and 0.25, adding up to 1. The states name no
// clip, and the clip reported carries the state's name.
TEST_F(AnimatorRequests, ClipWeightsFollowTheFade) {
    animator->CrossFadeInFixedTime("Walk", 0.4f);
    Steps(1);
    const auto source = animator->GetCurrentAnimatorClipInfo(0);
    const auto destination = animator->GetNextAnimatorClipInfo(0);
    ASSERT_EQ(source.size(), 1u);
    ASSERT_EQ(destination.size(), 1u);
    EXPECT_EQ(source[0].clip, "Idle");
    EXPECT_NEAR(source[0].weight, 0.75f, 1e-5f);
    EXPECT_NEAR(destination[0].weight, 0.25f, 1e-5f);
    // The same clips without their names copied: the current state's, then the next's.
    std::vector<AnimatorPlayingClip> playing{{}};
    animator->GetPlayingClips(0, playing);
    ASSERT_EQ(playing.size(), 2u);
    const AnimatorStateInfo states[] = {animator->GetCurrentAnimatorStateInfo(0), animator->GetNextAnimatorStateInfo(0)};
    const AnimatorClipInfo infos[] = {source[0], destination[0]};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(playing[i].clip->name, infos[i].clip);
        // Exact comparison is meant here: both calls have to report the same value, not two values
        // that are nearly the same.
        EXPECT_EQ(playing[i].weight, infos[i].weight);
        EXPECT_EQ(playing[i].normalizedTime, states[i].normalizedTime);
        EXPECT_EQ(playing[i].loop, states[i].loop);
    }
}

// A fade from a state to itself needs two separate runs of Walk with their own times, so current
// and next share a name but not a position.
TEST_F(AnimatorRequests, FadingToThePlayingStateRestartsIt) {
    animator->Play("Walk");
    Steps(10);  // Walk at 0.5
    animator->CrossFade("Walk", 0.1f);  // a tenth of its 2 s: 0.2 s
    Steps(1);
    EXPECT_EQ(Current(), "Walk");
    EXPECT_EQ(Next(), "Walk");
    EXPECT_NEAR(Time(), 0.55f, 1e-4f) << "the old run fades out where it was";
    // The new run starts from 0 and has played one step, 0.1 s of 2 s.
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4f);
    Steps(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    // The fade's 0.2 s are over after two steps, and the run that remains is the new one at 0.1,
    // not the old one at 0.6.
    EXPECT_NEAR(Time(), 0.1f, 1e-4f);
}

// Five steps bring Walk to 0.25, so 0.3 after the repeated request means it carried on; a restart
// would read 0.05, as it does once a time of 0 is given.
TEST_F(AnimatorRequests, PlayRestartsOnlyWhenGivenATime) {
    animator->Play("Walk");
    Steps(5);
    animator->Play("Walk");
    Steps(1);
    EXPECT_NEAR(Time(), 0.3f, 1e-4f) << "playing the state that plays, without a time, keeps it going";
    animator->Play("Walk", 0, 0.0f);
    Steps(1);
    EXPECT_NEAR(Time(), 0.05f, 1e-4f);
    animator->Play("Walk", 0, 0.75f);
    Steps(1);
    EXPECT_NEAR(Time(), 0.8f, 1e-4f) << "the step after the request counts from the given time";
}

// Repeating the request is what a game does when it asks each frame. Three steps of a 0.5 s fade
// give 0.6; if a repeat restarted the fade, progress would stay at 0.2.
TEST_F(AnimatorRequests, AskingAgainForTheFadeUnderWayKeepsItAndAFadeOverAFadeStartsFromItsDestination) {
    for (int i = 0; i < 3; ++i) {
        animator->CrossFadeInFixedTime("Walk", 0.5f);
        Steps(1);
    }
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.6f, 1e-4f);
    // Has to be read before the next step, because Walk then moves from next to current.
    const float walkTime = animator->GetNextAnimatorStateInfo(0).normalizedTime;

    animator->CrossFadeInFixedTime("Roll", 0.5f);
    Steps(1);
    // Idle, the first source, drops out at once. Walk becomes the source and plays on from where
    // it was, one step of 0.05 further.
    EXPECT_EQ(Current(), "Walk");
    EXPECT_EQ(Next(), "Roll");
    EXPECT_NEAR(Time(), walkTime + 0.05f, 1e-4f);
}

struct TimeCase {
    const char* label;
    std::function<void(Animator&)> setup;
    const char* state;
    int steps;
    float normalizedTime;
};

// The expected value is seconds played times speed over length. Roll at speed 2 gives 1 s * 2 / 1
// s = 2.0, and Walk under a half-speed animator gives 2 s * 0.5 / 2 s = 0.5.
TEST_F(AnimatorRequests, NormalisedTimeGrowsPastOne) {
    const TimeCase cases[] = {
        {"looping, 1 s clip, 2.5 s", [](Animator&) {}, "Idle", 25, 2.5f},
        {"single play, 0.5 s clip, 1 s", [](Animator&) {}, "Air.Jump", 10, 2.0f},
        {"speed parameter 2", [](Animator& a) { a.SetFloat("Run", 2.0f); }, "Roll", 10, 2.0f},
        {"speed parameter 0 holds", [](Animator& a) { a.SetFloat("Run", 0.0f); }, "Roll", 10, 0.0f},
        {"animator at half speed", [](Animator& a) { a.SetSpeed(0.5f); }, "Walk", 20, 0.5f},
    };
    for (const TimeCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        animator->SetController(animation_testing::Controller(kCharacter));
        // Speed belongs to the animator and is set back by hand, so a case that changes it cannot
        // affect one placed after it.
        animator->SetSpeed(1.0f);
        entry.setup(*animator);
        animator->Play(entry.state, 0, 0.0f);
        Steps(entry.steps);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(entry.state));
        // Looser than the other tests, since up to 25 float additions pile up their rounding here.
        EXPECT_NEAR(info.normalizedTime, entry.normalizedTime, 1e-3f);
    }
}

// A bare name matches the whole name, the full path or the part after the last dot. "Air" is the
// part before it, so it must not match.
TEST_F(AnimatorRequests, StateInfoAnswersToNameFullPathAndShortName) {
    animator->Play("Air.Jump");
    Steps(1);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Air.Jump"));
    EXPECT_TRUE(info.IsName("Base.Air.Jump"));
    EXPECT_TRUE(info.IsName("Jump"));
    EXPECT_FALSE(info.IsName("Air"));
    EXPECT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);
    EXPECT_TRUE(animator->HasState(0, "Air.Jump"));
    EXPECT_FALSE(animator->HasState(1, "Air.Jump"));
    // A layer that does not exist simply has no states, so the answer is false.
    EXPECT_FALSE(animator->HasState(9, "Air.Jump"));
}

// One step takes the 0.2 s fade halfway, then the time scale drops to 0. Three further steps must
// leave state, time and progress alone, and must keep the waiting request.
TEST_F(AnimatorRequests, AtAGameDeltaOfZeroNothingAdvancesUnlessTheAnimatorRunsOnUnscaledTime) {
    animator->CrossFadeInFixedTime("Walk", 0.2f);
    Steps(1);
    engine.time().SetTimeScale(0.0f);
    animator->Play("Roll");
    Steps(3);
    EXPECT_EQ(Current(), "Idle") << "the request waits for a step that advances";
    EXPECT_NEAR(Time(), 0.1f, 1e-5f);
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_EQ(animator->deltaPosition(), Vector3::Zero());
    // Dividing no distance by no time would give NaN, which equals nothing, so this comparison
    // would catch it.
    EXPECT_EQ(animator->velocity(), Vector3::Zero());

    // The time scale is still 0. Unscaled time lets the step advance again, and the Play asked for
    // earlier is carried out now without being repeated.
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Steps(1);
    EXPECT_EQ(Current(), "Roll");
}

// Each mistake is reported in call order, and the second "Fly" adds no line. Comparing the
// complete list also shows that nothing else was warned about.
TEST_F(AnimatorRequests, MistakesOfTheGameWarnOnceAndChangeNothing) {
    animator->Play("Fly");
    animator->Play("Fly");
    // Walk does exist in layer 0, but a wrong layer number must not fall back to it, so the state
    // below is still Idle.
    animator->Play("Walk", 5);
    animator->SetFloat("Nope", 1.0f);
    animator->SetBool("Speed", true);
    animator->SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(7).valid());
    Steps(1);
    EXPECT_EQ(Current(), "Idle");
    // Neither the bool nor the NaN may reach the parameter, which keeps its starting value of 0.
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    const std::vector<std::string> warnings = log.TextsAt(LogLevel::Warning);
    const std::vector<std::string> expected = {
        "Animator on 'Body': no layer has a state 'Fly'; Play(\"Fly\") ignored",
        "Animator on 'Body' has no layer 5; Play(\"Walk\") ignored",
        "Animator on 'Body' has no parameter 'Nope'; SetFloat(\"Nope\") ignored",
        "Animator on 'Body': 'Speed' is a float parameter, not a bool; SetBool(\"Speed\") ignored",
        "Animator on 'Body': SetFloat(\"Speed\") refused a value that is not finite",
        "Animator on 'Body' has no layer 7; GetCurrentAnimatorStateInfo reads nothing",
    };
    EXPECT_EQ(warnings, expected);
}

// 3.0 is cut to 1, while 0.25 lies in the range and is kept exactly. For layer 0 the request for 0
// has no effect.
TEST_F(AnimatorRequests, LayerWeightsAreClampedAndLayerZeroAlwaysWeighsOne) {
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(1, 0.25f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.25f);
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(animator->GetLayerName(1), "Upper");
}

// Time spent disabled is not made up later: two steps give 0.2, the five disabled ones add
// nothing, and the next enabled step gives 0.3.
TEST_F(AnimatorRequests, ADisabledAnimatorStandsStill) {
    Steps(2);
    animator->SetEnabled(false);
    Steps(5);
    EXPECT_NEAR(Time(), 0.2f, 1e-5f);
    animator->SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(Time(), 0.3f, 1e-5f);
}

}  // namespace
}  // namespace engine
