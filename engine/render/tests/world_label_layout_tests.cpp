// World labels before drawing: their on-screen size kept in range (scaled with the window), the
// lines of one tag kept together, and labels that would cover one another sorted out nearest
// first, tags kept whole inside the window; plus what the scene snapshot hands over for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/math/mathf.h"
#include "engine/render/render_scene.h"
#include "engine/render/world_label_layout.h"
#include "engine/render/world_text.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

constexpr Vector2 kWindow{1280.0f, 720.0f};

// A camera at the origin looking down +z with a 60 degree view.
CameraView Camera() {
    CameraView camera;
    camera.position = Vector3::Zero();
    camera.rotation = Quaternion::Identity();
    camera.fieldOfView = 60.0f;
    return camera;
}

WorldTextItem Label(const std::string& text, Vector3 position, float size, float smallest = 14, float largest = 60) {
    WorldTextItem item;
    item.objectName = text;
    item.position = position;
    item.groupOrigin = position;
    item.text = ParseMarkup(text, {Color::White(), false, size});
    item.size = size;
    item.minScreenHeight = smallest;
    item.maxScreenHeight = largest;
    return item;
}

// The em's height on screen in pixels.
float EmPixels(const WorldTextItem& item, Vector2 window = kWindow) {
    const float perMetre = window.y / (2.0f * item.position.z * std::tan(30.0f * math::kDeg2Rad));
    return item.size * item.scale * perMetre;
}

const FixedFontMetrics kMetrics;

TEST(WorldLabelLayout, KeepsTheEmWithinItsRangeOnScreenScaledWithTheWindow) {
    struct Case {
        const char* name;
        float depth;
        Vector2 window;
        float em;  // expected pixels
    };
    // 0.3 m at 10 m is about 18.7 pixels on a 720-pixel-high window.
    const float inRange = 0.3f * 720.0f / (2.0f * 10.0f * std::tan(30.0f * math::kDeg2Rad));
    const std::vector<Case> cases = {
        {"in range", 10.0f, kWindow, inRange},
        {"far on the belt", 60.0f, kWindow, 14.0f},
        {"a near name", 1.0f, kWindow, 60.0f},
        {"far, in a larger window", 60.0f, {2560, 1440}, 28.0f},
        {"near, in a small window", 1.0f, {800, 600}, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WorldTextItem> texts = {Label("Zoe", {0, 0, c.depth}, 0.3f)};
        LayOutWorldLabels(texts, Camera(), c.window, kMetrics);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(EmPixels(texts[0], c.window), c.em, 0.05f);
    }
    std::vector<WorldTextItem> unbounded = {Label("Sign", {0, 0, 1.0f}, 0.3f, 0.0f, 0.0f)};
    LayOutWorldLabels(unbounded, Camera(), kWindow, kMetrics);
    EXPECT_EQ(unbounded[0].scale, 1.0f) << "no range, no change";
}

TEST(WorldLabelLayout, TheLinesOfATagScaleAndMoveTogetherAboutTheirParent) {
    const Vector3 tag{0, 0, 60};
    std::vector<WorldTextItem> texts;
    const char* lines[] = {"$6K", "$25/s", "Rare", "ThistleFox"};
    for (int i = 0; i < 4; ++i) {
        WorldTextItem line = Label(lines[i], tag + Vector3{0, 0.3f * static_cast<float>(i), 0}, i == 3 ? 0.3f : 0.24f);
        line.group = 7;
        line.groupOrigin = tag;
        texts.push_back(line);
    }
    LayOutWorldLabels(texts, Camera(), kWindow, kMetrics);
    ASSERT_EQ(texts.size(), 4u) << "the lines of one tag never hide one another";
    EXPECT_NEAR(EmPixels(texts[0]), 14.0f, 0.05f) << "the smallest line reaches the lower bound";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[static_cast<std::size_t>(i)].scale, texts[0].scale);
        EXPECT_NEAR(texts[static_cast<std::size_t>(i)].position.y, 0.3f * static_cast<float>(i) * texts[0].scale, 1e-4f)
            << "spaced as before, scaled about the tag";
    }
}

TEST(WorldLabelLayout, ALabelThatWouldCoverANearerOneRisesClearOrIsLeftOut) {
    // Three names one behind the other, straight ahead.
    std::vector<WorldTextItem> texts = {Label("Far", {0, 0, 12}, 0.3f), Label("Near", {0, 0, 10}, 0.3f),
                                        Label("Middle", {0, 0, 11}, 0.3f)};
    LayOutWorldLabels(texts, Camera(), kWindow, kMetrics);
    ASSERT_EQ(texts.size(), 2u) << "the farthest has no room left near its place";
    EXPECT_EQ(texts[0].objectName, "Near");
    EXPECT_EQ(texts[0].position.y, 0.0f) << "the nearest keeps its place";
    EXPECT_EQ(texts[1].objectName, "Middle");
    EXPECT_GT(texts[1].position.y, 0.0f);
    // Now clear of each other on screen: a line is 1.2 em tall, centred on its point.
    const auto edge = [&](const WorldTextItem& t, float halfLines) {
        return Camera().WorldToScreenPoint(t.position, kWindow).y + halfLines * EmPixels(t);
    };
    const float nearTop = edge(texts[0], 0.6f);
    const float middleBottom = edge(texts[1], -0.6f);
    EXPECT_GE(middleBottom, nearTop);

    std::vector<WorldTextItem> apart = {Label("Left", {-3, 0, 10}, 0.3f), Label("Right", {3, 0, 10}, 0.3f)};
    LayOutWorldLabels(apart, Camera(), kWindow, kMetrics);
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0].position.y, 0.0f);
    EXPECT_EQ(apart[1].position.y, 0.0f);
}

// A label's box on screen in pixels, as the layout measures it.
UiRect ScreenBox(const WorldTextItem& item, Vector2 window = kWindow) {
    const Vector3 centre = Camera().WorldToScreenPoint(item.position, window);
    const float k = item.scale * window.y / (2.0f * centre.z * std::tan(30.0f * math::kDeg2Rad));
    UiRect box{};
    bool any = false;
    for (const PlacedRun& placed : PlaceText(item.text, item.size, UiRect{}, item.anchor, kMetrics)) {
        const UiRect b = placed.box;
        box = any ? UiRect{std::min(box.x, b.x), std::min(box.y, b.y), std::max(box.xMax(), b.xMax()) - std::min(box.x, b.x),
                           std::max(box.yMax(), b.yMax()) - std::min(box.y, b.y)}
                  : b;
        any = true;
    }
    return {centre.x + box.x * k, centre.y + box.y * k, box.width * k, box.height * k};
}

// The UI's controls over the game count as nearer than any label: a label under one rises just
// clear of it when a small nudge will do (or, with no room above, drops just below it) and is left
// out otherwise; one beside it stays put.
TEST(WorldLabelLayout, NoLabelIsDrawnUnderAControlOfTheUi) {
    // A 0.3 m em at 10 m straight ahead: about 19 pixels, its box about 22 pixels high around
    // the window's middle (640, 360).
    const WorldTextItem name = Label("NebulaWhale", {0, 0, 10}, 0.3f);
    const UiRect box = ScreenBox(name);
    const auto fraction = [](UiRect pixels) {
        return UiRect{pixels.x / kWindow.x, pixels.y / kWindow.y, pixels.width / kWindow.x, pixels.height / kWindow.y};
    };
    struct Case {
        const char* name;
        bool facesCamera;
        std::vector<UiRect> controls;  // pixels
        bool kept;
        float rise;  // pixels, when kept
    };
    const std::vector<Case> cases = {
        {"no controls", true, {}, true, 0.0f},
        {"a control beside it", true, {{box.xMax() + 4.0f, box.y, 100.0f, 60.0f}}, true, 0.0f},
        {"a control just below it, overlapping its foot", true, {{box.x, box.y - 60.0f, 80.0f, 66.0f}}, true, 8.0f},
        {"a tall control over it", true, {{box.x - 20.0f, box.y - 40.0f, 150.0f, 100.0f}}, false, 0.0f},
        {"a sign in its own plane under a tall control", false, {{box.x - 20.0f, box.y - 40.0f, 150.0f, 100.0f}}, false, 0.0f},
        {"risen off one control onto another", true,
         {{box.x, box.y - 60.0f, 80.0f, 66.0f}, {box.x, box.y + 10.0f, 80.0f, 76.0f}}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldTextItem label = name;
        label.facesCamera = c.facesCamera;
        std::vector<UiRect> keepOut;
        for (const UiRect& control : c.controls) keepOut.push_back(fraction(control));
        std::vector<WorldTextItem> texts = {label};
        LayOutWorldLabels(texts, Camera(), kWindow, kMetrics, keepOut);
        ASSERT_EQ(texts.size(), c.kept ? 1u : 0u);
        if (!c.kept) continue;
        const UiRect placed = ScreenBox(texts[0]);
        EXPECT_NEAR(placed.y - box.y, c.rise, 0.05f);
        for (const UiRect& control : c.controls)
            EXPECT_TRUE(placed.y >= control.yMax() || placed.xMax() <= control.x) << "still under a control";
    }

    // A tag at the window's top under a control (the gold panel) has no room above: it drops just
    // below the control instead of being left out.
    const WorldTextItem high = Label("ButtonBat", {0, 5.7f, 10}, 0.3f);
    std::vector<WorldTextItem> atTop = {high};
    LayOutWorldLabels(atTop, Camera(), kWindow, kMetrics);
    ASSERT_EQ(atTop.size(), 1u);
    const UiRect inside = ScreenBox(atTop[0]);
    ASSERT_NEAR(inside.yMax(), kWindow.y, 0.05f) << "moved in to the window's top";
    const UiRect gold{inside.x - 10.0f, inside.y + 10.0f, inside.width + 20.0f, kWindow.y - inside.y - 10.0f};
    atTop = {high};
    LayOutWorldLabels(atTop, Camera(), kWindow, kMetrics, {fraction(gold)});
    ASSERT_EQ(atTop.size(), 1u);
    EXPECT_NEAR(ScreenBox(atTop[0]).yMax(), gold.y - 2.0f, 0.05f);

    // The same at twice the window's size: the controls are parts of the window, not pixels.
    const Vector2 large{2560.0f, 1440.0f};
    std::vector<WorldTextItem> texts = {name};
    LayOutWorldLabels(texts, Camera(), large, kMetrics, {fraction({box.x - 20.0f, box.y - 40.0f, 150.0f, 100.0f})});
    EXPECT_TRUE(texts.empty());
}

// Which of the UI's rectangles keep labels out, as parts of the window.
TEST(WorldLabelLayout, TheKeepOutPartsAreTheMarkedRectanglesOfTheUi) {
    RenderList ui;
    ui.commands.push_back({"Backdrop", 0, RectCommand{{0, 0, 1280, 720}, Color::Black()}});
    RectCommand button{{1115, 622, 150, 76}, Color::Green()};
    button.keepsWorldLabelsOut = true;
    ui.commands.push_back({"ShopButton", 0, button});
    ui.commands.push_back({"Label", 0, TextCommand{{1115, 622, 150, 76}, {}, {}}});
    const std::vector<UiRect> parts = LabelKeepOutOf(ui, {1280, 720});
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_NEAR(parts[0].x, 1115.0f / 1280.0f, 1e-6f);
    EXPECT_NEAR(parts[0].y, 622.0f / 720.0f, 1e-6f);
    EXPECT_NEAR(parts[0].width, 150.0f / 1280.0f, 1e-6f);
    EXPECT_NEAR(parts[0].height, 76.0f / 720.0f, 1e-6f);
    EXPECT_TRUE(LabelKeepOutOf(ui, {0, 0}).empty());
}

TEST(WorldLabelLayout, ATagIsKeptWholeInsideTheWindowOrLeftOutWhenWhatItNamesIsOffScreen) {
    // At 10 m the window is about 20.5 m wide and 11.5 m high; a 0.3 m em is about 19 pixels.
    struct Case {
        const char* name;
        Vector3 point;
        bool facesCamera;
        bool tag;  // turned to the camera by its owner
        bool kept;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"in the middle", {0, 0, 10}, true, false, true, false},
        {"at the left edge", {-10.1f, 0, 10}, true, false, true, true},
        {"at the right edge", {10.1f, 0, 10}, true, false, true, true},
        {"at the top edge", {0, 5.7f, 10}, true, false, true, true},
        {"at the bottom edge", {0, -5.7f, 10}, true, false, true, true},
        {"naming a point off to the left", {-11.0f, 0, 10}, true, false, false, false},
        {"naming a point above the window", {0, 6.0f, 10}, true, false, false, false},
        {"a sign in its own plane at the edge", {-10.1f, 0, 10}, false, false, true, false},
        {"a tag its owner turns, at the edge", {-10.1f, 0, 10}, false, true, true, true},
        {"a tag its owner turns, naming a point off screen", {0, -6.0f, 10}, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldTextItem label = Label("Lock 1m", c.point, 0.3f);
        label.facesCamera = c.facesCamera;
        label.tag = c.tag;
        std::vector<WorldTextItem> texts = {label};
        LayOutWorldLabels(texts, Camera(), kWindow, kMetrics);
        ASSERT_EQ(texts.size(), c.kept ? 1u : 0u);
        if (!c.kept) continue;
        EXPECT_EQ(texts[0].position != c.point, c.moves) << "now at " << texts[0].position.x << ", " << texts[0].position.y;
        if (!c.facesCamera && !c.tag) continue;
        const UiRect box = ScreenBox(texts[0]);
        EXPECT_GE(box.x, -0.01f);
        EXPECT_GE(box.y, -0.01f);
        EXPECT_LE(box.xMax(), kWindow.x + 0.01f);
        EXPECT_LE(box.yMax(), kWindow.y + 0.01f);
        EXPECT_NEAR(texts[0].position.z, c.point.z, 1e-4f) << "moved across the view, not nearer or farther";
    }

    // The lines of a tag move in together, keeping their spacing.
    std::vector<WorldTextItem> tag;
    for (int i = 0; i < 2; ++i) {
        WorldTextItem line = Label(i == 0 ? "$6K" : "ThistleFox", {-10.1f, 0.3f * static_cast<float>(i), 10}, 0.3f);
        line.group = 3;
        line.groupOrigin = {-10.1f, 0, 10};
        tag.push_back(line);
    }
    LayOutWorldLabels(tag, Camera(), kWindow, kMetrics);
    ASSERT_EQ(tag.size(), 2u);
    EXPECT_GT(tag[0].position.x, -10.1f);
    EXPECT_NEAR(tag[1].position.x, tag[0].position.x, 1e-4f);
    EXPECT_NEAR(tag[1].position.y - tag[0].position.y, 0.3f, 1e-4f);
    for (const WorldTextItem& line : tag) EXPECT_GE(ScreenBox(line).x, -0.01f) << line.objectName;
}

TEST(WorldLabelLayout, TheSnapshotGroupsTheLinesOfATagAndCarriesTheRange) {
    Engine engine;
    GameObject& tag = engine.CreateGameObject("Tag");
    tag.transform().SetPosition({1, 2, 3});
    for (const char* name : {"Name", "Price"}) {
        GameObject& line = engine.CreateGameObject(name, &tag.transform());
        line.AddComponent<WorldText>(name).SetTag(std::string(name) == "Price");
    }
    GameObject& sign = engine.CreateGameObject("Sign");
    auto& alone = sign.AddComponent<WorldText>("My Base");
    alone.SetScreenHeightRange(20, 0);
    const RenderScene scene = BuildRenderScene(engine, Camera());
    ASSERT_EQ(scene.texts.size(), 3u);
    EXPECT_NE(scene.texts[0].group, 0u);
    EXPECT_EQ(scene.texts[0].group, scene.texts[1].group);
    EXPECT_EQ(scene.texts[0].groupOrigin, Vector3(1, 2, 3));
    EXPECT_FALSE(scene.texts[0].tag);
    EXPECT_TRUE(scene.texts[1].tag);
    EXPECT_EQ(scene.texts[2].group, 0u);
    EXPECT_EQ(scene.texts[2].minScreenHeight, 20.0f);
    EXPECT_EQ(scene.texts[2].maxScreenHeight, 0.0f);

    CapturingLogSink log;
    alone.SetScreenHeightRange(30, 10);
    alone.SetScreenHeightRange(-1, 0);
    alone.SetScreenHeightRange(std::nanf(""), 0);
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 3u);
    EXPECT_EQ(alone.minScreenHeight(), 20.0f);
}

}  // namespace
}  // namespace engine
