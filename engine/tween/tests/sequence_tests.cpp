/*
 * Plays whole sequences through their public handles and compares the values written, and the
 * callbacks run, with a timeline worked out by hand. The fixture supplies the engine, the tween
 * module and the events list; Step advances frames of 0.1 s. The cases go from chaining and timing
 * through loops and callback order to refused entries and nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/tween/tests/tween_test_fixture.h"

namespace engine {
namespace {

using testing::TweenTest;

// One float written by every tween of a sequence, so the values show which entry ran.
struct Track {
    float value = 0.0f;
    // Both lambdas hold this, so a Track must stay in place for as long as its tween can run.
    // Linear easing keeps the expected values proportional to time.
    Tween To(TweenModule& tweens, float end, float seconds) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, seconds).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, AppendedTweensChainFromWhereTheLastOneLeftTheValue) {
    // A button's release pop: to 1.05, to 0.95, back to 1, each 0.1 s.
    Transform& button = engine.CreateGameObject("Button").transform();
    bool completed = false;
    Sequence pop = tweens.CreateSequence()
                       .Append(tweens.ScaleTo(button, 1.05f, 0.1f).SetEase(Ease::Linear))
                       .Append(tweens.ScaleTo(button, 0.95f, 0.1f).SetEase(Ease::Linear))
                       .Append(tweens.ScaleTo(button, 1.0f, 0.1f).SetEase(Ease::Linear))
                       .OnComplete([&] { completed = true; });
    // Two samples fall in each tween. The third value, 1.0, is halfway from 1.05 to 0.95, which
    // proves that the second tween read its start when it was reached; a start of 1.0 read on
    // Append would give 0.975.
    const float expected[] = {1.025f, 1.05f, 1.0f, 0.95f, 0.975f, 1.0f};
    for (const float scale : expected) {
        engine.StepSeconds(0.05);
        EXPECT_NEAR(button.localScale().x, scale, 1e-5f);
    }
    // The last value must be exact, not merely near, so that repeated pops cannot make the button
    // drift.
    EXPECT_EQ(button.localScale(), Vector3::One());
    EXPECT_TRUE(completed);
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(TweenTest, JoinInsertIntervalsAndCallbacksKeepTheirTimes) {
    Track a;
    Track b;
    Track c;
    auto mark = [&](std::string name) {
        // The name is captured by copy because the parameter is gone by the time the callback
        // runs. The frame number in each event lets one list check both order and time.
        return [&, name] { events.push_back(name + "@" + std::to_string(engine.time().frameCount())); };
    };
    // Join leaves the end at 0.4, since b outlasts a, and the interval then moves it to 0.6. The
    // two inserted entries finish before that and do not move it.
    tweens.CreateSequence()
        .AppendCallback(mark("begin"))
        .Append(a.To(tweens, 1.0f, 0.2f).OnComplete(mark("a")))  // 0.0 .. 0.2
        .Join(b.To(tweens, 2.0f, 0.4f).OnComplete(mark("b")))    // 0.0 .. 0.4, with a
        .AppendInterval(0.2f)                                   // end now 0.6
        .AppendCallback(mark("after interval"))                 // 0.6
        .Insert(0.1f, c.To(tweens, 3.0f, 0.1f).OnComplete(mark("c")))  // 0.1 .. 0.2
        .InsertCallback(0.3f, mark("at 0.3"))
        .OnComplete(mark("sequence"));
    // At 0.1 s a is halfway to 1 and b a quarter of the way to 2, so both show 0.5. c starts at
    // this very time and still shows its start value.
    Step(1);
    EXPECT_NEAR(a.value, 0.5f, 1e-6f);
    EXPECT_NEAR(b.value, 0.5f, 1e-6f);
    EXPECT_EQ(c.value, 0.0f) << "not reached yet";
    // Eight frames in all, two more than the sequence needs, so a callback that ran again after
    // the end would show up in the list.
    Step(7);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 2.0f);
    EXPECT_EQ(c.value, 3.0f);
    // Frame n ends at n * 0.1 s; entries run in the order of their times, then the sequence ends.
    const std::vector<std::string> expected = {"begin@1", "a@2", "c@2", "at 0.3@3", "b@4", "after interval@6",
                                               "sequence@6"};
    // a and c both end in frame 2; a is reported first because its entry starts earlier.
    EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, SequenceLoopsRewindOrPlayBack) {
    struct Case {
        std::string name;
        TweenLoop type;
        std::vector<float> expected;  // after each 0.1 s frame: 0 -> 1 over 0.2 s, then 1 -> 3 over 0.2 s
        int callbacks;                // a callback at 0.1 s
    };
    // Frame 4 ends exactly at the 0.4 s border between passes. The restart case already shows 0.0
    // there, because the second pass has begun, while yoyo shows 3.0, where its way back starts.
    // The callback runs once in each forward pass, hence 2 and 1.
    const Case cases[] = {
        {"restart", TweenLoop::Restart, {0.5f, 1.0f, 2.0f, 0.0f, 0.5f, 1.0f, 2.0f, 3.0f}, 2},
        {"yoyo", TweenLoop::Yoyo, {0.5f, 1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.0f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Track track;
        int callbacks = 0;
        bool completed = false;
        // The lambdas refer to locals of this round; the sequence ends within its eight frames,
        // before they go away.
        Sequence sequence = tweens.CreateSequence()
                                .Append(track.To(tweens, 1.0f, 0.2f))
                                .Append(track.To(tweens, 3.0f, 0.2f))
                                .InsertCallback(0.1f, [&] { ++callbacks; })
                                .SetLoops(2, c.type)
                                .OnComplete([&] { completed = true; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Step(1);
            seen.push_back(track.value);
        }
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-5f) << "frame " << i;
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_TRUE(completed);
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(TweenTest, RestartPassPutsEveryEntryBackToItsStartSilently) {
    Track a;
    Track b;
    int bUpdates = 0;
    tweens.CreateSequence()
        .Append(a.To(tweens, 1.0f, 0.2f))
        .Append(b.To(tweens, 2.0f, 0.2f).OnUpdate([&] { ++bUpdates; }))
        .SetLoops(2, TweenLoop::Restart);
    // At 0.3 s b is halfway to 2, so it has both started and moved by the time the pass ends.
    Step(3);
    EXPECT_NEAR(b.value, 1.0f, 1e-6f);
    // The next frame moves b twice: to its end, which counts as an update, and then silently back
    // to 0.
    const int updatesBefore = bUpdates;
    Step(1);  // 0.4 s: the second pass begins
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(b.value, 0.0f) << "b is back at its start although the play head has not reached it";
    EXPECT_EQ(bUpdates, updatesBefore + 1) << "b's end is shown; its rewind is not";
}

TEST_F(TweenTest, NestedTweenCallbacksRunBeforeTheSequencesOwn) {
    Track track;
    tweens.CreateSequence()
        .Append(track.To(tweens, 1.0f, 0.1f)
                    .OnStart([&] { events.push_back("child start"); })
                    .OnUpdate([&] { events.push_back("child update"); })
                    .OnComplete([&] { events.push_back("child complete"); }))
        .SetDelay(0.15f)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnComplete([&] { events.push_back("complete"); });
    Step(1);
    EXPECT_TRUE(events.empty()) << "still in its delay";
    // The delay ends inside frame 2, which shows 0.05 s of the child and gives the first four
    // events. Frame 3 stands at 0.15 s, past the child's 0.1 s, and gives the other four. Frame 4
    // must add nothing.
    Step(3);
    const std::vector<std::string> expected = {"start", "child start", "child update", "update", "child update",
                                               "child complete", "update", "complete"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, SequencesRefuseWhatTheyCannotPlay) {
    CapturingLogSink log;
    Track track;
    // Only this tween exists during the Step below, so it alone has started when the entries are
    // appended.
    Tween started = track.To(tweens, 1.0f, 1.0f);
    Step(1);
    Tween endless = track.To(tweens, 1.0f, 1.0f).SetLoops(-1);
    Sequence sequence = tweens.CreateSequence();
    Sequence other = tweens.CreateSequence();
    Tween inOther = track.To(tweens, 1.0f, 1.0f);
    other.Append(inOther);
    // A refused Append still returns a usable sequence, so one chain can try all four refusals.
    sequence.Append(started).Append(endless).Append(sequence).Append(inOther);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it has already started"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it loops forever"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a sequence cannot contain itself"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it is already in a sequence"));
    // The refused tweens keep running on their own.
    EXPECT_TRUE(started.IsActive());
    EXPECT_TRUE(endless.IsActive());
    inOther.Kill();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be killed on its own"));
    EXPECT_TRUE(inOther.IsActive());

    // This frame starts the other sequence, which closes it to new entries. Clearing the log then
    // ties the next warning to the next Append.
    Step(1);
    log.Clear();
    other.Append(track.To(tweens, 2.0f, 1.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "takes no entries once it has started"));
    other.Kill();
    EXPECT_FALSE(inOther.IsActive()) << "a nested tween ends with its sequence";
}

TEST_F(TweenTest, SequencesNestAndCompleteOnKill) {
    Track inner;
    Track outer;
    // The child lasts 0.2 s of tween plus 0.2 s of interval, so the outer tween starts at 0.4 s
    // and the parent ends at 0.8 s.
    Sequence child = tweens.CreateSequence().Append(inner.To(tweens, 1.0f, 0.2f)).AppendInterval(0.2f);
    Sequence parent = tweens.CreateSequence().Append(child).Append(outer.To(tweens, 5.0f, 0.4f));
    Step(3);
    EXPECT_EQ(inner.value, 1.0f);
    EXPECT_EQ(outer.value, 0.0f) << "the inner sequence lasts 0.4 s with its interval";
    Step(1);
    // Killed at 0.4 s with completion, the parent takes the outer tween straight to its end value.
    parent.Kill(true);
    EXPECT_EQ(outer.value, 5.0f);
    EXPECT_FALSE(child.IsActive());
}

}  // namespace
}  // namespace engine
