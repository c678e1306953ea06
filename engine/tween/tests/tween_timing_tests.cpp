/*
 * Checks what tweens write, in which frame they write it and when their callbacks run, by stepping
 * a whole engine frame by frame. Getters, setters and callbacks refer to test locals, so no frame
 * may be stepped once those locals are gone while a tween on them still runs. Each test has its
 * own engine and module, but a test that loops over a table shares them between its cases, so
 * every case has to finish or kill its tween before the next begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/tween/tests/tween_test_fixture.h"

namespace engine {
namespace {

using testing::TweenTest;

// A value written by setters, recorded every time it is written.
struct Probe {
    float value = 0.0f;
    // The length of this list shows whether a frame wrote at all, which value alone cannot show
    // when the same number is written twice.
    std::vector<float> writes;
    // The lambdas hold this, so a Probe has to stay where it is while its tween runs; a copy would
    // not receive the writes.
    auto Getter() {
        return [this] { return value; };
    }
    auto Setter() {
        return [this](float v) {
            value = v;
            writes.push_back(v);
        };
    }
};

// Quarter steps keep the expected numbers easy to check by hand: InQuad at a quarter gives 0.0625,
// and 2 + 8 * 0.0625 = 2.5.
TEST_F(TweenTest, EasedValuesFollowTheCurveAndEndExactly) {
    struct Case {
        Ease ease;
        std::vector<float> expected;  // after each 0.1 s frame of a 0.4 s tween from 2 to 10
    };
    const Case cases[] = {
        {Ease::Linear, {4.0f, 6.0f, 8.0f, 10.0f}},
        {Ease::InQuad, {2.5f, 4.0f, 6.5f, 10.0f}},
        {Ease::OutQuad, {5.5f, 8.0f, 9.5f, 10.0f}},
        {Ease::InOutCubic, {2.5f, 6.0f, 9.5f, 10.0f}},
        {Ease::OutBack, {2.0f + 8.0f * EaseValue(Ease::OutBack, 0.25f), 2.0f + 8.0f * EaseValue(Ease::OutBack, 0.5f),
                         2.0f + 8.0f * EaseValue(Ease::OutBack, 0.75f), 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        Probe probe{2.0f, {}};
        tweens.To(probe.Getter(), probe.Setter(), 10.0f, 0.4f).SetEase(c.ease);
        // Six frames for a tween of four: the size check below fails if anything is written after
        // the end.
        Step(6);
        ASSERT_EQ(probe.writes.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(probe.writes[i], c.expected[i], 1e-5f);
        EXPECT_EQ(probe.value, 10.0f);
    }
}

TEST_F(TweenTest, DefaultEaseIsTheModulesAndCanBeChanged) {
    EXPECT_EQ(tweens.defaultEase(), Ease::OutQuad);
    tweens.SetDefaultEase(Ease::Linear);
    Probe probe;
    tweens.To(probe.Getter(), probe.Setter(), 1.0f, 0.4f);
    Step(2);
    // Half-way through, OutQuad would show 0.75, so 0.5 proves that the new default reached a
    // tween that set no ease itself.
    EXPECT_NEAR(probe.value, 0.5f, 1e-6f);
}

TEST_F(TweenTest, EndingStepWritesTheEndThenUpdatesThenCompletes) {
    Probe probe;
    Tween tween = tweens.To(probe.Getter(), probe.Setter(), 1.0f, 0.3f)
                      .SetEase(Ease::Linear)
                      .OnStart([&] { events.push_back("start"); })
                      .OnUpdate([&] { events.push_back("update " + std::to_string(probe.value).substr(0, 4)); })
                      .OnComplete([&] { events.push_back("complete " + std::to_string(probe.value).substr(0, 4)); });
    Step(2);
    EXPECT_TRUE(tween.IsActive());
    Step(1);
    EXPECT_FALSE(tween.IsActive()) << "it ends in the step where its time is reached";
    // Two more frames show that an ended tween calls nothing further.
    Step(2);
    const std::vector<std::string> expected = {"start",       "update 0.33", "update 0.66", "update 1.00",
                                               "complete 1.00"};
    EXPECT_EQ(events, expected);
}

// A component that starts a tween in its Update, as buttons and screens do.
class StartsTweenInUpdate final : public Component {
public:
    using Component::Component;
    void Update() override {
        // Without this guard each frame would start another tween on the same value and overwrite
        // the recorded frame numbers.
        if (fired_) return;
        fired_ = true;
        startFrame = engine().time().frameCount();
        TweenModule::Of(engine())
            .To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.3f)
            .OnComplete([this] { endFrame = engine().time().frameCount(); });
    }
    float value = 0.0f;
    std::int64_t startFrame = -1;
    std::int64_t endFrame = -1;

private:
    bool fired_ = false;
};

TEST_F(TweenTest, TweenMadeInUpdateCountsFromThatFrame) {
    auto& starter = engine.CreateGameObject("Starter").AddComponent<StartsTweenInUpdate>();
    Step(6);
    // A startFrame still at -1 would mean that Update never ran, and the difference below would
    // then say nothing.
    ASSERT_GE(starter.startFrame, 1);
    // 0.3 s after the frame it was made in, not one frame earlier.
    EXPECT_EQ(starter.endFrame - starter.startFrame, 3);
    EXPECT_EQ(starter.value, 1.0f);
}

TEST_F(TweenTest, IntegerCountsLandExactlyOnTheirEnd) {
    struct Case {
        std::int64_t from;
        std::int64_t to;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Several pairs press on number limits: kMin to kMax spans 2^64 - 1, more than an int64 can
    // hold, and kMax - 3 has no exact double, so an end value computed in doubles would miss it.
    // 42 to 42 checks that a value that does not change is still written every frame.
    const Case cases[] = {{1500, 500}, {0, 1'000'000'000'000'007}, {kMin, kMax}, {kMax, kMax - 3}, {42, 42}, {-7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        for (const Ease ease : {Ease::OutQuad, Ease::Linear, Ease::OutBack}) {
            std::int64_t value = c.from;
            std::vector<std::int64_t> writes;
            tweens.To([&] { return value; }, [&](std::int64_t v) { value = v; writes.push_back(v); }, c.to, 0.3f)
                .SetEase(ease);
            // Frames of 1/60 s do not divide 0.3 s: the last frame overshoots the duration.
            for (int i = 0; i < 25; ++i) engine.StepSeconds(1.0 / 60.0);
            EXPECT_EQ(value, c.to);
            // Seventeen frames reach about 0.283 s and the eighteenth reaches 0.3 s, so the
            // remaining seven of the 25 must write nothing.
            ASSERT_EQ(writes.size(), 18u);
            if (ease == Ease::OutBack) continue;  // overshoots on purpose
            // Equal neighbours are allowed, since whole numbers can repeat from frame to frame, as
            // they do for 42 to 42.
            for (std::size_t i = 1; i < writes.size(); ++i)
                EXPECT_TRUE(c.to >= c.from ? writes[i] >= writes[i - 1] : writes[i] <= writes[i - 1]) << "write " << i;
        }
    }
}

TEST_F(TweenTest, OverlappingGoldCountsEndOnTheLatestAmount) {
    // The HUD's gold display: a second count starts from what the first shows at that moment and
    // writes after it every frame, so it ends last and wins.
    std::int64_t shown = 1500;
    std::vector<std::string> writers;
    auto count = [&](std::int64_t target, std::string name) {
        // name is captured by copy because the setter runs in later frames, when this call's
        // parameter is gone.
        tweens.To([&] { return shown; }, [&, name](std::int64_t v) { shown = v; writers.push_back(name); }, target, 0.3f);
    };
    count(500, "first");
    Step(1);
    const std::int64_t shownAtSecond = shown;
    count(2000, "second");
    Step(1);
    // The first count must have moved by now, or the second would start from 1500 as well and the
    // overlap would prove nothing.
    EXPECT_LT(shownAtSecond, 1500);
    Step(5);
    EXPECT_EQ(shown, 2000);
    // Frame one is written by the first count, frames two and three by first and then second, and
    // frame four by the second alone, which gives the two closing entries checked here.
    ASSERT_GE(writers.size(), 3u);
    EXPECT_EQ(writers.back(), "second");
    EXPECT_EQ(writers[writers.size() - 2], "second") << "the first count has ended before the second";
}

TEST_F(TweenTest, DelayWaitsWithoutWritingAndReadsTheStartWhenItEnds) {
    Probe probe{5.0f, {}};
    tweens.To(probe.Getter(), probe.Setter(), 10.0f, 0.2f).SetEase(Ease::Linear).SetDelay(0.2f);
    Step(1);
    EXPECT_TRUE(probe.writes.empty());
    probe.value = 6.0f;  // changed during the delay: the tween starts from here
    // This frame reaches 0.2 s exactly, which no longer counts as waiting: the getter reads 6 and
    // 6 is written at once. Half-way and end follow one frame apart.
    Step(1);
    Step(1);
    Step(1);
    const std::vector<float> expected = {6.0f, 8.0f, 10.0f};
    EXPECT_EQ(probe.writes, expected);
}

// The InQuad row separates a reversed curve from a fresh one: half-way back it expects 0.25, where
// easing anew from 1 to 0 would show 0.75.
TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        std::string name;
        int loops;
        TweenLoop type;
        Ease ease;
        std::vector<float> expected;  // after each 0.25 s frame, tween 0 -> 1 over 0.5 s
        bool activeAfter;
    };
    // A moment on the border of two passes belongs to the later one. At 0.5 s Restart shows its
    // second pass at offset 0, which is 0.0, while Yoyo shows its backward pass at offset 0, which
    // is 1.0. The final border is different: at 1.0 s two Restart passes stay on the end value
    // 1.0.
    const Case cases[] = {
        {"restart twice", 2, TweenLoop::Restart, Ease::Linear, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, false},
        {"yoyo twice ends at start", 2, TweenLoop::Yoyo, Ease::Linear, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, false},
        {"yoyo three times ends at end", 3, TweenLoop::Yoyo, Ease::Linear, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, false},
        {"yoyo plays the curve backwards", 2, TweenLoop::Yoyo, Ease::InQuad, {0.25f, 1.0f, 0.25f, 0.0f}, false},
        {"endless yoyo", -1, TweenLoop::Yoyo, Ease::Linear, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        int completes = 0;
        Tween tween = tweens.To(probe.Getter(), probe.Setter(), 1.0f, 0.5f)
                          .SetEase(c.ease)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completes; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            engine.StepSeconds(0.25);
            seen.push_back(probe.value);
        }
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-6f) << "frame " << i;
        EXPECT_EQ(tween.IsActive(), c.activeAfter);
        EXPECT_EQ(completes, c.activeAfter ? 0 : 1);
        // The endless case is still running and refers to probe and completes, so it has to be
        // killed before this iteration's locals go. For the other cases the tween has already
        // ended and this does nothing.
        tween.Kill();
    }
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndGameTimeTweensWait) {
    Probe game;
    Probe real;
    tweens.To(game.Getter(), game.Setter(), 1.0f, 0.4f).SetEase(Ease::Linear);
    tweens.To(real.Getter(), real.Setter(), 1.0f, 0.4f).SetEase(Ease::Linear).SetClock(TweenClock::Real);
    Step(1);
    engine.time().SetTimeScale(0.0f);
    // Both tweens are a quarter through here. Two frames at scale 0 add two quarters to the
    // real-time one only, hence 0.75 against 0.25.
    Step(2);
    EXPECT_NEAR(game.value, 0.25f, 1e-6f);
    EXPECT_NEAR(real.value, 0.75f, 1e-6f);
    Step(1);
    EXPECT_EQ(real.value, 1.0f);
    engine.time().SetTimeScale(1.0f);
    // The game-time tween needs exactly these three frames to get from 0.25 to 1.
    Step(3);
    EXPECT_EQ(game.value, 1.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, PausedTweensHoldAndResumeWhereTheyStopped) {
    Probe probe;
    Tween tween = tweens.To(probe.Getter(), probe.Setter(), 1.0f, 0.4f).SetEase(Ease::Linear);
    Step(1);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Five frames would more than finish the tween if paused time counted. After Play a single
    // frame adds one quarter, so the pause is not caught up either.
    Step(5);
    EXPECT_NEAR(probe.value, 0.25f, 1e-6f);
    tween.Play();
    Step(1);
    EXPECT_NEAR(probe.value, 0.5f, 1e-6f);
}

// Anything with alpha() and SetAlpha(), as the UI's canvas groups have.
struct FakeGroup {
    float alpha() const { return value; }
    void SetAlpha(float a) { value = a; }
    float value = 0.0f;
};

TEST_F(TweenTest, ShortcutsAnimateTransformsGroupsAndColours) {
    GameObject& object = engine.CreateGameObject("Moved");
    Transform& transform = object.transform();
    FakeGroup group;
    Color color = Color::Black();
    const Quaternion turned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    tweens.MoveTo(transform, {4.0f, 0.0f, -2.0f}, 0.2f).SetEase(Ease::Linear);
    tweens.ScaleTo(transform, 2.0f, 0.2f).SetEase(Ease::Linear);
    tweens.RotateTo(transform, turned, 0.2f).SetEase(Ease::Linear);
    tweens.FadeTo(group, 1.0f, 0.2f).SetEase(Ease::Linear);
    tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color::White(), 0.2f).SetEase(Ease::Linear);
    // One frame of 0.1 s puts every linear tween half-way: x from 0 to 4 shows 2, scale from 1 to
    // 2 shows 1.5 and the turn shows 45 degrees.
    Step(1);
    EXPECT_NEAR(transform.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(transform.localScale().y, 1.5f, 1e-5f);
    EXPECT_NEAR(transform.eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(group.value, 0.5f, 1e-6f);
    EXPECT_NEAR(color.g, 0.5f, 1e-6f);
    EXPECT_EQ(color.a, 1.0f);
    Step(1);
    EXPECT_EQ(transform.position(), (Vector3{4.0f, 0.0f, -2.0f}));
    EXPECT_EQ(transform.localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    // The rotation is compared by angle, because a quaternion and its negation describe the same
    // turn.
    EXPECT_LT(Quaternion::Angle(transform.rotation(), turned), 1e-3f);
    EXPECT_EQ(group.value, 1.0f);
    EXPECT_EQ(color, Color::White());
}

TEST_F(TweenTest, RotationOvershootsWithBackCurves) {
    Transform& transform = engine.CreateGameObject("Turned").transform();
    tweens.LocalRotateTo(transform, Quaternion::Euler(0.0f, 90.0f, 0.0f), 0.4f).SetEase(Ease::OutBack);
    float largest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        Step(1);
        largest = std::max(largest, transform.localEulerAngles().y);
    }
    // Curve values above 1 have to turn past the target; an interpolation clamped to 1 would never
    // show more than 90 degrees.
    EXPECT_GT(largest, 91.0f);
    EXPECT_NEAR(transform.localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, BadTimesAreLoggedAndTreatedAsZero) {
    // Has to exist before the tweens are made: the duration and delay warnings come during the
    // calls below, and only the looping one waits for the first step.
    CapturingLogSink log;
    Probe probe;
    tweens.To(probe.Getter(), probe.Setter(), 3.0f, -1.0f).SetDelay(std::numeric_limits<float>::quiet_NaN());
    Probe endless;
    tweens.To(endless.Getter(), endless.Setter(), 4.0f, 0.0f).SetLoops(-1);
    Step(1);
    EXPECT_EQ(probe.value, 3.0f);
    EXPECT_EQ(endless.value, 4.0f) << "a zero-length endless tween plays once instead of spinning";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "duration of -1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "delay of nan"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot loop forever"));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, FailingCallbackKillsOnlyItsTween) {
    CapturingLogSink log;
    Probe bad;
    Probe good;
    Tween failing = tweens.To(bad.Getter(), bad.Setter(), 1.0f, 0.3f).OnUpdate([] { throw std::runtime_error("boom"); });
    tweens.To(good.Getter(), good.Setter(), 1.0f, 0.3f);
    Step(4);
    EXPECT_FALSE(failing.IsActive());
    // The value is written before OnUpdate runs, so the first frame leaves one write and the throw
    // then ends the tween.
    EXPECT_EQ(bad.writes.size(), 1u);
    EXPECT_EQ(good.value, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
}

TEST_F(TweenTest, FadeTransitionRunsItsActionWhenFullyOpaque) {
    // A screen change behind a full-screen fade: in over 0.3 s, the action, out over 0.3 s.
    FakeGroup overlay;
    // -1 stands for never called, so a missing callback fails the time checks below.
    double actionAt = -1.0;
    double hiddenAt = -1.0;
    tweens.FadeTo(overlay, 1.0f, 0.3f).OnComplete([&] {
        actionAt = engine.time().time();
        EXPECT_EQ(overlay.value, 1.0f);
        // This fade is made at 0.3 s, inside the first one's OnComplete, and counts its own 0.3 s
        // from that moment, so it ends at 0.6 s.
        tweens.FadeTo(overlay, 0.0f, 0.3f).OnComplete([&] { hiddenAt = engine.time().time(); });
    });
    Step(8);
    EXPECT_NEAR(actionAt, 0.3, 1e-6);
    EXPECT_NEAR(hiddenAt, 0.6, 1e-6);
    EXPECT_EQ(overlay.value, 0.0f);
}

}  // namespace
}  // namespace engine
