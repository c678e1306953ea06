// The frame-rate meter: its smoothing and the 60 it reads before the average fills, the
// recording and its average (0 with no samples), and the label drawn at the top left.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/ui/recording_immediate_ui.h"
#include "engine/ui/ui_module.h"
#include "game/core/fps.h"

namespace QuenzoStudio::Scripts::Tools::Log {
namespace {

// Members are built in declaration order: the engine, its UI module, the recorder inside that
// module, then the meter. The module takes ownership of the recorder, and the reference is kept to
// read the calls back.
struct MeterWorld {
    engine::Engine engine;
    engine::UiModule& ui = engine.AddModule<engine::UiModule>(engine);
    engine::RecordingImmediateUi& recorder = ui.SetImmediateUi(std::make_unique<engine::RecordingImmediateUi>());
    FPS& meter = engine.CreateGameObject("FPS").AddComponent<FPS>();

    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine.StepSeconds(seconds);
    }
};

// The reading stays at 60 while the smoothed frame time is no longer than 1/300 s, about 3.33 ms.
// After one frame it is 2 ms, below that limit; after 201 frames it has settled at 20 ms, which
// gives 50.
TEST(FrameRateMeter, ReadsSixtyUntilTheSmoothedFrameIsLongerThanAThreeHundredth) {
    MeterWorld world;
    EXPECT_EQ(world.meter.GetFPS(), 60.0f) << "nothing measured yet";
    // One frame of 20 ms moves the average a tenth of the way there: 2 ms, which would be 500 fps.
    world.Frames(1, 0.02);
    EXPECT_NEAR(world.meter.deltaTime(), 0.002f, 1e-6f);
    EXPECT_EQ(world.meter.GetFPS(), 60.0f);
    // Each frame closes a tenth of the remaining gap, so after 200 more the part left is about 0.9
    // to the power 201, far below the tolerance.
    world.Frames(200, 0.02);
    EXPECT_NEAR(world.meter.deltaTime(), 0.02f, 1e-5f);
    EXPECT_NEAR(world.meter.GetFPS(), 50.0f, 0.05f);
}

TEST(FrameRateMeter, MeasuresUnscaledTimeSoAPausedGameStillReadsItsRate) {
    MeterWorld world;
    // With scaled time each frame would measure 0 and the meter would stay at 60 instead of
    // reaching 1 / 0.025 = 40.
    world.engine.time().SetTimeScale(0.0f);
    world.Frames(200, 0.025);
    EXPECT_NEAR(world.meter.GetFPS(), 40.0f, 0.05f);
}

TEST(FrameRateMeter, AveragesOnlyWhileRecordingAndReadsZeroWithNoSamples) {
    MeterWorld world;
    // Lets the smoothing settle near 20 ms first, so the samples recorded later are all close to
    // 50.
    world.Frames(200, 0.02);
    EXPECT_EQ(world.meter.GetAverageFPS(), 0) << "never recorded";
    world.meter.StartRecordFPS();
    EXPECT_EQ(world.meter.GetAverageFPS(), 0) << "started, no frame yet";
    world.Frames(10, 0.02);
    EXPECT_EQ(world.meter.sampleCount(), 10);
    EXPECT_EQ(world.meter.GetAverageFPS(), 50) << "a shade over 50, cut";

    world.meter.StopRecordFPS();
    // Not recorded, but the smoothing goes on, so the rate is already close to 100 when recording
    // resumes.
    world.Frames(200, 0.01);
    EXPECT_EQ(world.meter.sampleCount(), 10) << "stopped";
    world.meter.ResumeRecordFPS();
    world.Frames(10, 0.01);
    EXPECT_EQ(world.meter.sampleCount(), 20) << "resumed with the sums kept";
    // Ten samples near 50 and ten just under 100 average just under 75, and the fraction is cut,
    // not rounded.
    EXPECT_EQ(world.meter.GetAverageFPS(), 74) << "half at 50, half at a shade under 100";

    // Starting again clears the sums, unlike resuming.
    world.meter.StartRecordFPS();
    EXPECT_EQ(world.meter.sampleCount(), 0);
    EXPECT_EQ(world.meter.GetAverageFPS(), 0);
}

struct LabelCase {
    float deltaSeconds;
    float rate;
    const char* text;
};

class FrameRateLabel : public ::testing::TestWithParam<LabelCase> {};

// The label text is built by a static function, so these cases need no engine and no meter object.
TEST_P(FrameRateLabel, ShowsMillisecondsToATenthAndWholeFramesPerSecond) {
    EXPECT_EQ(FPS::LabelText(GetParam().deltaSeconds, GetParam().rate), GetParam().text);
}

// 1/60 s is 16.67 ms and shows as 16.7. In the halves case 0.25 ms becomes 0.3 and 60.5 becomes
// 61, where rounding to even would give 0.2 and 60; likewise 8.5 becomes 9, not 8.
INSTANTIATE_TEST_SUITE_P(Texts, FrameRateLabel,
                         ::testing::Values(LabelCase{1.0f / 60.0f, 60.0f, "16.7 ms (60 fps)"},
                                           LabelCase{0.0f, 60.0f, "0.0 ms (60 fps)"},
                                           LabelCase{0.002f, 60.0f, "2.0 ms (60 fps)"},
                                           LabelCase{0.04f, 25.0f, "40.0 ms (25 fps)"},
                                           // Halves round up, not to even.
                                           LabelCase{0.00025f, 60.5f, "0.3 ms (61 fps)"},
                                           LabelCase{0.1234f, 8.5f, "123.4 ms (9 fps)"}));

TEST(FrameRateMeter, DrawsItsLabelAcrossTheTopOnlyWhenShown) {
    MeterWorld world;
    world.ui.SetScreenSize({1280.0f, 720.0f});
    world.Frames(1, 0.02);
    EXPECT_TRUE(world.recorder.calls().empty()) << "hidden by default";

    world.meter.displayFPS = DisplayFPS::YES;
    world.meter.textColor = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    world.Frames(1, 0.02);
    // One shown frame gives exactly one call, so the label is not drawn twice in a frame.
    ASSERT_EQ(world.recorder.calls().size(), 1u);
    const engine::ImmediateCall& label = world.recorder.calls()[0];
    EXPECT_EQ(label.kind, engine::ImmediateCall::Kind::Label);
    // 720 * 2 / 100 = 14 (whole-number division): the strip's height and the font size.
    EXPECT_EQ(label.rect.x, 0.0f);
    EXPECT_EQ(label.rect.y, 0.0f);
    EXPECT_EQ(label.rect.width, 1280.0f);
    EXPECT_EQ(label.rect.height, 14.0f);
    EXPECT_EQ(label.style.size, 14.0f);
    EXPECT_EQ(label.style.alignment, engine::TextAlignment::UpperLeft);
    EXPECT_EQ(label.style.color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // The expected text uses the meter's values read after the frame, so the label has to be drawn
    // from the time already updated in that frame.
    EXPECT_EQ(label.text, FPS::LabelText(world.meter.deltaTime(), world.meter.GetFPS()));
}

}  // namespace
}  // namespace QuenzoStudio::Scripts::Tools::Log
