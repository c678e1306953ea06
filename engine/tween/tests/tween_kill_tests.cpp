/*
 * Ends tweens in every way the module offers here: by handle, by target, by destroying the target,
 * from inside a callback, all at once, and by taking the engine away. The cases check the value
 * left behind, which callbacks ran, and that the handles turn inactive. Several step on past the
 * tween's normal end, so that one still running would give itself away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/tween/tests/tween_test_fixture.h"

namespace engine {
namespace {

using testing::TweenTest;

TEST_F(TweenTest, KillByHandleStopsWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float valueAfter;
        std::vector<std::string> events;
    };
    // One frame of 0.1 s out of 0.4 s leaves the value at 0.25. Completing adds one more update at
    // the end value and then the completion callback.
    const Case cases[] = {
        {false, 0.25f, {"update"}},
        {true, 1.0f, {"update", "update", "complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete ? "complete" : "plain");
        events.clear();
        float value = 0.0f;
        Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.4f)
                          .SetEase(Ease::Linear)
                          .OnUpdate([&] { events.push_back("update"); })
                          .OnComplete([&] { events.push_back("complete"); });
        Step(1);
        tweens.Kill(tween, c.complete);
        EXPECT_FALSE(tween.IsActive());
        // Five more frames go beyond the 0.3 s that were left.
        Step(5);
        EXPECT_EQ(value, c.valueAfter);
        EXPECT_EQ(events, c.events);
        tween.Kill(true);  // killing again does nothing
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TweenTest, KillTargetKillsOnlyThatObjectsTweens) {
    Transform& a = engine.CreateGameObject("A").transform();
    Transform& b = engine.CreateGameObject("B").transform();
    float loose = 0.0f;
    tweens.MoveTo(a, {1.0f, 0.0f, 0.0f}, 0.4f);
    tweens.ScaleTo(a, 3.0f, 0.4f);
    tweens.MoveTo(b, {1.0f, 0.0f, 0.0f}, 0.4f).SetEase(Ease::Linear);
    // SetTarget ties this plain value tween to b, so killing a's tweens must leave it running too.
    Tween targeted = tweens.To([&] { return loose; }, [&](float v) { loose = v; }, 1.0f, 0.4f).SetTarget(b.gameObject());
    Step(1);
    // Counts the move and the scale together; the second call finds nothing left.
    EXPECT_EQ(tweens.KillTarget(a), 2);
    EXPECT_EQ(tweens.KillTarget(a), 0);
    const Vector3 frozen = a.position();
    Step(5);
    EXPECT_EQ(a.position(), frozen);
    EXPECT_EQ(b.position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(loose, 1.0f);
    EXPECT_FALSE(targeted.IsActive());

    // Completing jumps to the end values.
    tweens.ScaleTo(b, 5.0f, 1.0f);
    // The earlier tweens on b have ended by now, so only the new scale counts. It was made with
    // the transform and is found through the game object, and it completes without having played a
    // frame.
    EXPECT_EQ(tweens.KillTarget(b.gameObject(), true), 1);
    EXPECT_EQ(b.localScale(), (Vector3{5.0f, 5.0f, 5.0f}));
}

// A component with an alpha, destroyed while its fade runs.
class FadedPanel final : public Component {
public:
    using Component::Component;
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

private:
    float alpha_ = 0.0f;
};

TEST_F(TweenTest, DestroyedTargetsKillTheirTweensSilently) {
    GameObject& moved = engine.CreateGameObject("Moved");
    GameObject& panelObject = engine.CreateGameObject("Panel");
    auto& panel = panelObject.AddComponent<FadedPanel>();
    int callbacks = 0;
    Tween move = tweens.MoveTo(moved.transform(), {5.0f, 0.0f, 0.0f}, 0.5f).OnComplete([&] { ++callbacks; });
    Tween fade = tweens.FadeTo(panel, 1.0f, 0.5f).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    Step(1);
    const int before = callbacks;
    // One whole object and one single component are destroyed, so both kinds of target are
    // covered.
    engine.Destroy(moved);
    engine.Destroy(panel);
    Step(1);  // the objects are freed at the end of this frame
    const int duringDestroyFrame = callbacks;
    // Writing through a freed transform or panel would be caught by the address sanitizer.
    Step(6);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(callbacks, duringDestroyFrame);
    EXPECT_EQ(duringDestroyFrame, before + 1) << "until the end of its frame a destroyed object is alive";
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, SequenceDiesWithTheTargetOfItsFirstTween) {
    GameObject& button = engine.CreateGameObject("Button");
    bool completed = false;
    // No target is set on the sequence itself; it gets one from its first tween.
    Sequence pop = tweens.CreateSequence()
                       .Append(tweens.ScaleTo(button.transform(), 1.05f, 0.2f))
                       .Append(tweens.ScaleTo(button.transform(), 1.0f, 0.2f))
                       .OnComplete([&] { completed = true; });
    Step(1);
    engine.Destroy(button);
    // Five frames in all exceed the 0.4 s of the sequence, so it would have completed had it
    // lived.
    Step(4);
    EXPECT_FALSE(pop.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillingFromInsideItsOwnCallbacks) {
    CapturingLogSink log;
    float value = 0.0f;
    int updates = 0;
    bool completed = false;
    // Declared before it is assigned so that the callback can refer to it; the callback first runs
    // in Step, when the handle is set.
    Tween self;
    self = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.4f)
               .OnUpdate([&] {
                   if (++updates == 2) self.Kill();
               })
               .OnComplete([&] { completed = true; });
    Tween completing;
    // The empty setter keeps this tween from writing the value the first one uses. Asking for
    // completion here gives a warning, yet the tween still ends.
    completing = tweens.To([&] { return value; }, [](float) {}, 1.0f, 0.4f).OnUpdate([&] { completing.Kill(true); });
    Step(5);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(completing.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be completed from inside its own callback"));
}

TEST_F(TweenTest, KillAllEndsEverything) {
    float a = 0.0f;
    float b = 0.0f;
    tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    tweens.CreateSequence().Append(tweens.To([&] { return b; }, [&](float v) { b = v; }, 2.0f, 1.0f));
    // A sequence counts as one, and its nested tween is not counted separately.
    EXPECT_EQ(tweens.activeCount(), 2u);
    // No frame has run yet, so completing must also work for tweens that never started.
    EXPECT_EQ(tweens.KillAll(true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// A plain TEST without the fixture, because the engine has to be destroyed halfway through.
TEST(TweenHandle, OutlivesItsModuleAndItsEngine) {
    Tween tween;
    {
        Engine engine;
        auto& tweens = engine.AddModule<TweenModule>(engine);
        float value = 0.0f;
        tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // The captured value no longer exists, so this call must not reach the setter.
    tween.Kill(true);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, SettingsOnAnEndedTweenAreIgnoredWithAWarning) {
    CapturingLogSink log;
    float value = 0.0f;
    Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    Step(1);
    ASSERT_FALSE(tween.IsActive());
    // The first ignored setting still returns a handle, so the chained call logs its own warning.
    tween.SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetEase is ignored"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OnComplete is ignored"));
}

}  // namespace
}  // namespace engine
