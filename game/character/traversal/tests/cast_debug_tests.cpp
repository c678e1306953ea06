// The probes' debug shapes: how long they are drawn, what a pass draws, and that nothing piles
// up where no pass draws them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "game/character/traversal/cast_debug.h"
#include "game/character/traversal/cast_debug_view.h"

namespace Vellotrix::Climbing {
namespace {

using engine::Color;
using engine::Vector3;

// Keeps the geometry and label text of what is drawn and drops the colours. Nothing clears the
// vectors, so a test that counts per pass needs a new canvas for each one.
struct RecordingCanvas final : DebugCanvas {
    void WireSphere(Vector3 center, float radius, Color) override { spheres.push_back({center, radius}); }
    void Line(Vector3 from, Vector3 to, Color) override { lines.push_back({from, to}); }
    void Label(const std::string& text, Vector3, Color) override { labels.push_back(text); }
    struct Sphere {
        Vector3 center;
        float radius;
    };
    struct Segment {
        Vector3 from, to;
    };
    std::vector<Sphere> spheres;
    std::vector<Segment> lines;
    std::vector<std::string> labels;
};

// The component starts without a draw pass, so a test that expects shapes to be kept must call
// AddDrawPass first.
class CastDebugTest : public ::testing::Test {
protected:
    engine::Engine engine;
    CastDebug& debug = engine.CreateGameObject("Character").AddComponent<CastDebug>();
};

TEST_F(CastDebugTest, ASphereOfTwoSecondsIsDrawnEveryPassForTwoSecondsThenGoes) {
    debug.AddDrawPass();
    debug.DrawSphere({1, 2, 3}, 0.5f, Color::White(), 2.0f);
    debug.DrawSphere({0, 0, 0}, 0.1f, Color::White(), 0.0f);  // drawn exactly once
    constexpr float kFrame = 0.1f;
    int drawnLong = 0;
    int drawnOnce = 0;
    for (int pass = 0; pass < 40; ++pass) {
        RecordingCanvas canvas;
        debug.DrawPass(kFrame, canvas);
        // The radius tells the two spheres apart. Comparing floats with == works here because 0.5
        // is exact in binary and is passed in unchanged.
        for (const auto& s : canvas.spheres) (s.radius == 0.5f ? drawnLong : drawnOnce)++;
    }
    // 2 s of 0.1 s passes, and the pass at which the time runs out draws it one last time.
    EXPECT_GE(drawnLong, 20);
    // Twenty passes of 0.1 s make up the 2 s and one more is the last drawing, which leaves one
    // pass of slack for rounding, as 0.1 is not exact in binary.
    EXPECT_LE(drawnLong, 22);
    EXPECT_EQ(drawnOnce, 1);
    EXPECT_TRUE(debug.sphereGizmosQueue().empty());
}

// The axis runs along y, so the side lines stand one radius away along +x, +z, -x and -z, in that
// order. The checks alternate between the lower and the upper end and so cover both without
// listing all eight points.
TEST_F(CastDebugTest, ACapsuleIsItsEndSpheresAndFourSideLines) {
    debug.AddDrawPass();
    debug.DrawCapsule({0, 0, 0}, {0, 1, 0}, 0.2f, Color::White(), 0.0f);
    debug.DrawLabel("probe", {0, 2, 0}, Color::White(), 0.0f);
    RecordingCanvas canvas;
    debug.DrawPass(0.1f, canvas);
    ASSERT_EQ(canvas.spheres.size(), 2u);
    ASSERT_EQ(canvas.lines.size(), 4u);
    EXPECT_EQ(canvas.lines[0].from, (Vector3{0.2f, 0, 0}));
    EXPECT_EQ(canvas.lines[1].to, (Vector3{0, 1, 0.2f}));
    EXPECT_EQ(canvas.lines[2].from, (Vector3{-0.2f, 0, 0}));
    EXPECT_EQ(canvas.lines[3].to, (Vector3{0, 1, -0.2f}));
    EXPECT_EQ(canvas.labels, (std::vector<std::string>{"probe"}));
    EXPECT_TRUE(debug.labelGizmos().empty());
}

// Draws during its own pass, as a probe run from a draw callback would.
struct ReentrantCanvas final : DebugCanvas {
    explicit ReentrantCanvas(CastDebug& target) : debug(target) {}
    void WireSphere(Vector3, float, Color) override {
        ++drawn;
        // Every sphere drawn queues another, so a pass that walked the growing queue would keep
        // finding new work.
        debug.DrawSphere({9, 9, 9}, 1.0f, Color::White(), 0.0f);
    }
    void Line(Vector3, Vector3, Color) override {}
    void Label(const std::string&, Vector3, Color) override {}
    CastDebug& debug;
    int drawn = 0;
};

TEST_F(CastDebugTest, ShapesAddedDuringAPassWaitForTheNextOne) {
    debug.AddDrawPass();
    debug.DrawSphere({0, 0, 0}, 1.0f, Color::White(), 0.0f);
    ReentrantCanvas canvas(debug);
    debug.DrawPass(0.1f, canvas);
    EXPECT_EQ(canvas.drawn, 1);
    // The first sphere had no time left and is gone; the one left is the sphere added during the
    // pass.
    EXPECT_EQ(debug.sphereGizmosQueue().size(), 1u);
}

TEST_F(CastDebugTest, NothingIsRecordedWithoutADrawPassAndTheQueuesAreBounded) {
    debug.DrawSphere({0, 0, 0}, 1.0f, Color::White(), 5.0f);
    debug.DrawCapsule({0, 0, 0}, {0, 1, 0}, 1.0f, Color::White(), 5.0f);
    debug.DrawLabel("x", {}, Color::White(), 5.0f);
    EXPECT_TRUE(debug.sphereGizmosQueue().empty());
    EXPECT_TRUE(debug.capsuleGizmosQueue().empty());
    EXPECT_TRUE(debug.labelGizmos().empty());

    debug.AddDrawPass();
    // Ten more than the limit, each with its index as x. Dropping the oldest removes 0 to 9, so
    // the front must be the sphere at x = 10.
    for (int i = 0; i < static_cast<int>(CastDebug::kMaxQueued) + 10; ++i)
        debug.DrawSphere({static_cast<float>(i), 0, 0}, 1.0f, Color::White(), 5.0f);
    // An assertion that ends the test on failure, because front() on an empty queue would be
    // undefined.
    ASSERT_EQ(debug.sphereGizmosQueue().size(), CastDebug::kMaxQueued);
    EXPECT_EQ(debug.sphereGizmosQueue().front().center.x, 10.0f) << "the oldest are dropped";

    debug.RemoveDrawPass();
    EXPECT_TRUE(debug.sphereGizmosQueue().empty()) << "a pass that goes takes its shapes with it";
}

TEST_F(CastDebugTest, TheViewRecordsAndDrawsOnlyWhileShowing) {
    auto& view = engine.CreateGameObject("Probe View").AddComponent<CastDebugView>();
    engine.StepSeconds(0.02);
    // Sent while the view is not showing, so it must be lost. Had it been kept, the later count
    // would be six lines, not three.
    debug.DrawSphere({}, 1.0f, Color::White(), 1.0f);
    EXPECT_FALSE(debug.recording());
    view.SetShowing(true);
    // The view gets a frame to act on SetShowing before recording is checked.
    engine.StepSeconds(0.02);
    EXPECT_TRUE(debug.recording());
    debug.DrawSphere({}, 1.0f, Color::White(), 1.0f);
    engine.StepSeconds(0.02);
    EXPECT_EQ(view.linesDrawn(), 3u) << "a wire sphere is three circles";
    view.SetShowing(false);
    // No step comes between hiding and these checks: recording has to stop, and the queue has to
    // empty, within the SetShowing call itself.
    EXPECT_FALSE(debug.recording());
    EXPECT_TRUE(debug.sphereGizmosQueue().empty());
}

}  // namespace
}  // namespace Vellotrix::Climbing
