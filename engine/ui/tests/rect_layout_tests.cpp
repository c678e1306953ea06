/*
 * Checks where elements land on the screen: anchors and pivots first, then canvas scaling and
 * refused input, then vertical stacking. Each test builds a fresh scene, changes elements through
 * their setters and compares the resulting screen rectangles with values worked out by hand. The
 * screen is 1280 x 720 unless a test sets another size, and y grows upwards, so a list's first
 * item has the largest y.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "engine/kernel/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/ui_test_scene.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine::testing {
namespace {

// One placement: the values given to the child's rect transform and the screen rectangle they must
// produce. The initialisers are positional, so the field order has to match the table.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 scale;
    UiRect expected;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const AnchorCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

// The parent is a 400 x 200 rectangle whose bottom-left corner is at (100, 50).
const AnchorCase kAnchorCases[] = {
    {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {1, 1}, {250, 130, 100, 40}},
    {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 40}, {1, 1}, {280, 110, 100, 40}},
    {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1}, {100, 50, 400, 200}},
    {"stretched with a 10 px margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1}, {110, 60, 380, 180}},
    {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {1, 1}, {445, 215, 50, 30}},
    {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {1, 1}, {105, 55, 50, 30}},
    {"top stretch, fixed height", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {1, 1}, {100, 220, 400, 30}},
    {"scaled twice about a centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {2, 2}, {200, 110, 200, 80}},
    {"scaled twice about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40}, {2, 2}, {100, 50, 200, 80}},
    {"mirrored in x", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 40}, {-1, 1}, {200, 130, 100, 40}},
};

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// For the 10 px margin the anchors span 400 x 200, the size delta of -20 leaves 380 x 180, and
// centring that on (300, 150) puts the corner at (110, 60). For the mirrored case the pivot on the
// left edge sits at x 300 and the width runs leftwards, so the rectangle is given from x 200 with
// a positive width.
TEST_P(AnchorTest, PlacesTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& parent = scene.AddElement("Parent", canvas, {100, 50, 400, 200});
    GameObject& child = scene.engine.CreateGameObject("Child", &parent.transform());
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetScale(c.scale);

    EXPECT_EQ(Describe(rect.screenRect()), Describe(c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Anchors, AnchorTest, ::testing::ValuesIn(kAnchorCases));

TEST(CanvasLayout, ScaleFactorMakesCanvasUnitsLargerPixels) {
    UiTestScene scene;
    GameObject& canvasObject = scene.AddCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetScaleFactor(2.0f);
    GameObject& stretched = scene.AddElement("Full", canvasObject, {0, 0, 0, 0});
    // With anchors on opposite corners and a zero size delta, the element takes exactly the
    // canvas's size.
    stretched.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    GameObject& box = scene.AddElement("Box", canvasObject, {10, 10, 100, 50});

    // At factor 2 the 1280 x 720 screen is 640 x 360 canvas units, and the box's corner (10, 10)
    // and size 100 x 50 double on their way to pixels.
    EXPECT_EQ(canvas.size(), Vector2(640.0f, 360.0f));
    EXPECT_EQ(Describe(stretched.GetComponent<RectTransform>()->rect()), Describe({0, 0, 640, 360}));
    EXPECT_EQ(Describe(stretched.GetComponent<RectTransform>()->screenRect()), Describe({0, 0, 1280, 720}));
    EXPECT_EQ(Describe(box.GetComponent<RectTransform>()->screenRect()), Describe({20, 20, 200, 100}));
}

TEST(CanvasLayout, AScalerFollowsTheScreenFromItsReferenceResolution) {
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // Match 0 takes the width's ratio (800 / 1280 = 0.625) and match 1 the height's (600 / 720).
    // In between, the ratios are blended as powers: 2560 x 720 has ratios 2 and 1, so match 0.5
    // gives the square root of 2. When both ratios are 2, the match makes no difference. The last
    // case also sets the state that the checks after the loop rely on.
    const std::vector<Case> cases = {
        {{1280, 720}, 0.0f, 1.0f},     {{1920, 1080}, 0.0f, 1.5f}, {{800, 600}, 0.0f, 0.625f},
        {{800, 600}, 1.0f, 600.0f / 720.0f}, {{2560, 720}, 0.5f, std::sqrt(2.0f)}, {{2560, 1440}, 0.3f, 2.0f},
    };
    UiTestScene scene;
    GameObject& canvasObject = scene.AddCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    // An edge element: anchored at the top right, 10 units in from both edges.
    GameObject& corner = scene.AddElement("Corner", canvasObject, {0, 0, 100, 40});
    auto& rect = *corner.GetComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-10, -10});
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe({0, 0, c.screen.x, c.screen.y}) + " match " + std::to_string(c.match));
        canvas.SetScaler({{1280, 720}, c.match});
        scene.ui.SetScreenSize(c.screen);
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-4f);
        const UiRect placed = rect.screenRect();
        // The 10-unit gap scales with the canvas: at 1920 x 1080 the factor is 1.5, so the right
        // edge lies 15 pixels in, at 1905.
        EXPECT_NEAR(placed.xMax(), c.screen.x - 10 * c.factor, 1e-2f);
        EXPECT_NEAR(placed.yMax(), c.screen.y - 10 * c.factor, 1e-2f);
        EXPECT_NEAR(placed.width, 100 * c.factor, 1e-2f);
    }

    CapturingLogSink log;
    // A reference width of zero and a match above 1 are both refused, each with its own warning,
    // so the factor 2 from the loop's last case remains.
    canvas.SetScaler({{0, 720}, 0.0f});
    canvas.SetScaler({{1280, 720}, 1.5f});
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 2u);
    EXPECT_NEAR(canvas.scaleFactor(), 2.0f, 1e-4f) << "the last usable scaler stays";
    // A fixed factor replaces the scaler; otherwise the next screen size would override it.
    canvas.SetScaleFactor(3.0f);
    EXPECT_FALSE(canvas.scaler().has_value());
    EXPECT_EQ(canvas.scaleFactor(), 3.0f);
}

TEST(CanvasLayout, ScreenSizeComesFromTheModule) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& full = scene.AddElement("Full", canvas, {0, 0, 0, 0});
    full.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    scene.ui.SetScreenSize({800, 600});
    EXPECT_EQ(Describe(full.GetComponent<RectTransform>()->screenRect()), Describe({0, 0, 800, 600}));

    CapturingLogSink log;
    // One zero side is enough for the whole size to be refused, so 800 x 600 stays in force.
    scene.ui.SetScreenSize({0, 600});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "screen size"));
    EXPECT_EQ(scene.ui.settings().screenSize, Vector2(800.0f, 600.0f));
}

TEST(CanvasLayout, ScaleOfAParentScalesItsWholeSubtree) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& parent = scene.AddElement("Parent", canvas, {100, 100, 200, 200});
    parent.GetComponent<RectTransform>()->SetScale({0.5f, 0.5f});
    // The corner (20, 40) halves to (10, 20) from the parent's corner, which gives (110, 120), and
    // the size of 50 halves to 25.
    GameObject& child = scene.AddElement("Child", parent, {20, 40, 50, 50});
    // The parent's pivot is its bottom-left corner, so everything shrinks towards (100, 100).
    EXPECT_EQ(Describe(child.GetComponent<RectTransform>()->screenRect()), Describe({110, 120, 25, 25}));
}

TEST(CanvasLayout, ScreenPositionPutsThePivotOnAPoint) {
    UiTestScene scene;
    GameObject& canvasObject = scene.AddCanvas("Canvas");
    canvasObject.GetComponent<Canvas>()->SetScaleFactor(2.0f);
    GameObject& parent = scene.AddElement("Parent", canvasObject, {50, 50, 200, 200});
    GameObject& knob = scene.engine.CreateGameObject("Knob", &parent.transform());
    auto& rect = knob.AddComponent<RectTransform>();
    rect.SetSizeDelta({20, 20});

    // The parent's corner is at pixel (100, 100), so the target is (600 - 100) / 2 = 250 across
    // and (300 - 100) / 2 = 100 up in its units. The knob's 20 units cover 40 pixels, centred on
    // the point, hence the corner at (580, 280).
    rect.SetScreenPosition({600, 300});
    EXPECT_EQ(rect.screenPosition(), Vector2(600.0f, 300.0f));
    EXPECT_EQ(Describe(rect.screenRect()), Describe({580, 280, 40, 40}));
    // In the parent's units the point is (250, 100), and the anchors meet at its centre (100, 100).
    EXPECT_EQ(rect.anchoredPosition(), Vector2(150.0f, 0.0f));
}

TEST(CanvasLayout, ValuesThatAreNotFiniteAreRefused) {
    UiTestScene scene;
    GameObject& canvasObject = scene.AddCanvas("Canvas");
    GameObject& box = scene.AddElement("Box", canvasObject, {10, 10, 100, 50});
    auto& rect = *box.GetComponent<RectTransform>();
    CapturingLogSink log;

    rect.SetAnchoredPosition({std::nanf(""), 0.0f});
    // One infinite component refuses the whole vector; the finite 1.0 is not stored either, and
    // the height stays 50.
    rect.SetSizeDelta({std::numeric_limits<float>::infinity(), 1.0f});
    // Zero is finite, but a canvas refuses it as a scale factor, which makes this the third
    // warning.
    canvasObject.GetComponent<Canvas>()->SetScaleFactor(0.0f);

    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 3u);
    EXPECT_EQ(Describe(rect.screenRect()), Describe({10, 10, 100, 50}));
}

TEST(CanvasLayout, AnElementWithoutCanvasIsPlacedInTheScreen) {
    UiTestScene scene;
    GameObject& loose = scene.engine.CreateGameObject("Loose");
    auto& rect = loose.AddComponent<RectTransform>();
    rect.SetSizeDelta({100, 100});
    // Default anchors and pivot are the centre, so the element is centred on (640, 360), and half
    // its size less gives (590, 310).
    EXPECT_EQ(Describe(rect.screenRect()), Describe({590, 310, 100, 100}));
}

// Members are initialised in declaration order and each uses the ones above it, so the scene must
// stay first and the list must come before its group.
struct ListFixture {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& list = scene.AddElement("List", canvas, {100, 100, 300, 400});
    VerticalLayoutGroup& group = list.AddComponent<VerticalLayoutGroup>();

    // The pivot is set after the element is created, so the tests can mix pivots and show that
    // stacking does not depend on them.
    RectTransform& AddItem(const std::string& name, float height, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& item = scene.AddElement(name, list, {0, 0, 80, height});
        auto& rect = *item.GetComponent<RectTransform>();
        rect.SetPivot(pivot);
        return rect;
    }
};

TEST(VerticalLayout, StacksChildrenFromTheTopWithPaddingAndSpacing) {
    ListFixture f;
    f.group.SetPadding({10, 20, 5, 0});
    f.group.SetSpacing(10);
    RectTransform& first = f.AddItem("First", 30);
    RectTransform& hidden = f.AddItem("Hidden", 500);
    // An inactive child takes neither its height nor a gap, so its 500 units are missing from the
    // sum below.
    hidden.gameObject().SetActive(false);
    RectTransform& second = f.AddItem("Second", 40, {0.0f, 0.0f});
    RectTransform& third = f.AddItem("Third", 50, {1.0f, 1.0f});

    // Apply returns the content's height: top padding, three items and the two gaps between them,
    // 145 in all, with no gap after the last.
    EXPECT_FLOAT_EQ(f.group.Apply(), 5 + 30 + 10 + 40 + 10 + 50);
    // The list's top edge is at y 500; items span x 110 to 380.
    EXPECT_EQ(Describe(first.screenRect()), Describe({110, 465, 270, 30}));
    // From the top at 500, padding leaves 495 and the first item's bottom is at 465. A gap of 10
    // and a height of 40 put the second at 415, and another gap and 50 put the third at 355.
    EXPECT_EQ(Describe(second.screenRect()), Describe({110, 415, 270, 40}));
    EXPECT_EQ(Describe(third.screenRect()), Describe({110, 355, 270, 50}));
}

TEST(VerticalLayout, KeepsChildWidthsAndFitsItsOwnHeightWhenAsked) {
    ListFixture f;
    f.group.SetControlChildWidth(false);
    f.group.SetFitContentHeight(true);
    f.group.SetPadding({5, 0, 0, 5});
    RectTransform& first = f.AddItem("First", 30);
    RectTransform& second = f.AddItem("Second", 20);

    f.scene.ui.RefreshLayouts();
    const UiRect list = f.list.GetComponent<RectTransform>()->screenRect();
    // The height becomes 30 + 20 plus the bottom padding of 5. The list's pivot is its bottom-left
    // corner, so it keeps y 100 and its top comes down to 155, from where the items stack; their
    // widths stay 80.
    EXPECT_EQ(Describe(list), Describe({100, 100, 300, 55}));
    EXPECT_EQ(Describe(first.screenRect()), Describe({105, 125, 80, 30}));
    EXPECT_EQ(Describe(second.screenRect()), Describe({105, 105, 80, 20}));
}

TEST(VerticalLayout, AppliesBeforeTheInputStepAndFollowsSiblingOrder) {
    ListFixture f;
    RectTransform& a = f.AddItem("A", 50);
    RectTransform& b = f.AddItem("B", 50);
    b.SetAsFirstSibling();
    // Nothing here calls Apply or RefreshLayouts, so the positions checked below come from the
    // engine's step alone.
    f.scene.engine.StepSeconds(0.02);
    EXPECT_GT(b.screenRect().y, a.screenRect().y);
    EXPECT_FLOAT_EQ(b.screenRect().yMax(), 500.0f);
}

}  // namespace
}  // namespace engine::testing
