/*
 * Checks the advert overlay without a window: a stage holds the advert, the overlay draws it
 * through an immediate UI that records its calls, and the tests look labels and buttons up in that
 * recording. A button press is queued for the next pass, so its effect shows only after a further
 * engine step. A table of cases checks the placing of views as plain arithmetic, with no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/common/advert_overlay.h"
#include "engine/input/input_module.h"
#include "engine/kernel/engine.h"
#include "engine/ui/recording_immediate_ui.h"
#include "engine/ui/ui_module.h"

namespace apps {
namespace {

using engine::ImmediateCall;
using engine::UiRect;

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() : ui(engine.AddModule<engine::UiModule>(engine)) {
        // The UI module owns the recorder; the raw pointer kept here stays usable as long as the
        // engine does.
        recorder = &ui.SetImmediateUi(std::make_unique<engine::RecordingImmediateUi>());
        AddAdvertOverlay(engine, stage);
    }

    engine::Engine engine;
    engine::UiModule& ui;
    engine::RecordingImmediateUi* recorder = nullptr;
    sdk::AdStage stage;
};

TEST_F(OverlayTest, AFullScreenAdvertShowsItsFormatUnitAndCountdownAndItsButtonCloses) {
    EXPECT_TRUE(stage.closedByPerson());
    int closes = 0;
    stage.Present({"mediation", "interstitial", "u-1", engine.time().realMicros(), std::nullopt}, [&] {
        ++closes;
        // The advert is taken off the stage here, in the callback, so the test also shows that the
        // close button reaches it.
        stage.Dismiss();
    });
    engine.Step(16'667);
    EXPECT_NE(recorder->FindLabel("Interstitial advert"), nullptr);
    EXPECT_NE(recorder->FindLabel("unit u-1"), nullptr);
    EXPECT_NE(recorder->FindLabel("Watch 5 s more, or close it"), nullptr);
    const ImmediateCall* close = recorder->FindButton(AdvertOverlay::kCloseLabel);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->rect, AdvertOverlay::CloseRect({1280.0f, 720.0f}));
    recorder->PressButtonNextPass(AdvertOverlay::kCloseLabel);
    engine.Step(16'667);
    EXPECT_EQ(closes, 1);
    // The pass that took the press had already drawn the button, so its absence shows only in one
    // more pass.
    engine.Step(16'667);
    EXPECT_EQ(recorder->FindButton(AdvertOverlay::kCloseLabel), nullptr);
}

// A captured cursor is freed while the advert is up, freed again when the cursor key captures it
// meanwhile (the close button must stay reachable), and captured again once the advert is gone.
TEST_F(OverlayTest, AFullScreenAdvertFreesTheCapturedCursorUntilItCloses) {
    engine::InputModule& input = engine.AddModule<engine::InputModule>(engine, engine::InputBindings{});
    input.SetCursorLocked(true);
    input.SetCursorVisible(false);
    stage.Present({"mediation", "interstitial", "u-1", engine.time().realMicros(), std::nullopt}, [&] { stage.Dismiss(); });
    engine.Step(16'667);
    EXPECT_FALSE(input.cursorLocked());
    EXPECT_TRUE(input.cursorVisible());
    input.SetCursorLocked(true);
    input.SetCursorVisible(false);
    engine.Step(16'667);
    EXPECT_FALSE(input.cursorLocked()) << "captured again while the advert is up";
    recorder->PressButtonNextPass(AdvertOverlay::kCloseLabel);
    engine.Step(16'667);
    // One step takes the press and closes the advert, the next gives the cursor back.
    engine.Step(16'667);
    EXPECT_TRUE(input.cursorLocked());
    EXPECT_FALSE(input.cursorVisible());
}

struct PlaceCase {
    const char* name;
    const char* format;
    sdk::AdViewPosition position;
    UiRect rect;
};

class ViewPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ViewPlace, ViewsSitWhereTheirPositionSays) {
    sdk::StagedView view;
    view.format = GetParam().format;
    view.position = GetParam().position;
    EXPECT_EQ(AdvertOverlay::ViewRect(view, {1280.0f, 720.0f}), GetParam().rect);
}

// The rectangles are x, y, width and height on a 1280 by 720 screen. Centring the 728 wide banner
// gives x = (1280 - 728) / 2 = 276, and the bottom edge gives y = 720 - 60 = 660; the 300 by 250
// rectangle centres at 490, 235 and sits at x = 1280 - 300 = 980 on the right.
INSTANTIATE_TEST_SUITE_P(
    Positions, ViewPlace,
    ::testing::Values(PlaceCase{"BannerBottomCenter", "banner", sdk::AdViewPosition::BottomCenter, {276, 660, 728, 60}},
                      PlaceCase{"BannerTopCenter", "admob_banner", sdk::AdViewPosition::TopCenter, {276, 0, 728, 60}},
                      PlaceCase{"RectangleCentered", "mrec", sdk::AdViewPosition::Centered, {490, 235, 300, 250}},
                      PlaceCase{"RectangleTopRight", "mrec", sdk::AdViewPosition::TopRight, {980, 0, 300, 250}},
                      PlaceCase{"RectangleBottomLeft", "admob_mrec", sdk::AdViewPosition::BottomLeft, {0, 470, 300, 250}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(OverlayTest, AVisibleViewIsItsOwnWindowAndATapOnItIsAClick) {
    int clicks = 0;
    stage.SetView("banner:b", {"banner", "b", sdk::AdViewPosition::BottomCenter, {1, 1, 1, 1}, true, true}, [&] { ++clicks; });
    stage.SetView("mrec:m", {"mrec", "m", sdk::AdViewPosition::Centered, {1, 1, 1, 1}, false, true}, [] {});
    engine.Step(16'667);
    // Both views are set, but the fifth value, false for the second, marks it as not loaded, so
    // one window is expected and not two.
    EXPECT_EQ(recorder->CallsOf(ImmediateCall::Kind::BeginWindow).size(), 1U) << "an unloaded view is not drawn";
    recorder->PressButtonNextPass("advert banner:b");
    engine.Step(16'667);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace apps
