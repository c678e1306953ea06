// The watch over an element's rectangles: every change that moves the element or one of its
// children is reported once, and changes elsewhere are not.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout_watch.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tests/ui_test_scene.h"

namespace engine::testing {
namespace {

// A canvas, a panel stretched over it with a 20-unit margin, and in the panel the watched element
// with two buttons; beside the panel a sidebar that the element does not depend on.
struct WatchedTree {
    // Must stay the first member: the objects below are created in it in declaration order, and a
    // parent has to exist before its children.
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& panel = Stretched("Panel", canvas);
    GameObject& element = Stretched("Controls", panel);
    GameObject& first = scene.AddElement("Jump", element, {10, 10, 80, 80});
    GameObject& second = scene.AddElement("Attack", element, {100, 10, 80, 80});
    GameObject& sidebar = scene.AddElement("Sidebar", canvas, {0, 0, 50, 700});
    GameObject& world = scene.engine.CreateGameObject("Tree");

    // A size delta of -40 takes 20 units off each side. On the 1280 x 720 screen the panel covers
    // 1240 x 680 from (20, 20), and the element inside it 1200 x 640 from (40, 40).
    GameObject& Stretched(const char* name, GameObject& parent) {
        GameObject& object = scene.engine.CreateGameObject(name, &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({-40.0f, -40.0f});
        return object;
    }
    static RectTransform& Rect(GameObject& object) { return *object.GetComponent<RectTransform>(); }

    // What a layout from the watched rectangles reads: the element's and each child's.
    std::vector<UiRect> Rectangles() const {
        // The element comes first and its children follow in sibling order, so adding, removing or
        // reordering children also makes two of these lists differ.
        std::vector<UiRect> rects{element.GetComponent<RectTransform>()->screenRect()};
        for (const Transform* child : element.transform().children())
            if (const auto* rect = child->gameObject().GetComponent<RectTransform>()) rects.push_back(rect->screenRect());
        return rects;
    }
};

// A named change to the tree, with the answer expected from the watch after it.
struct WatchCase {
    const char* name;
    std::function<void(WatchedTree&)> change;
    // Whether the change moves one of the watched rectangles (or adds one).
    bool moves;
};

// Makes a failing case show its name rather than the raw bytes of the struct.
void PrintTo(const WatchCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

// The cases reach the watch by different ways: canvas and rect transform setters raise revisions,
// the scale set through the transform shows only in its change stamp, and new or moved objects
// shift an epoch. The sidebar is neither above the element nor its child, so its size is not read,
// and the infinite position is refused before it is counted.
const WatchCase kWatchCases[] = {
    {"the screen's size", [](WatchedTree& t) { t.scene.ui.SetScreenSize({1920.0f, 1080.0f}); }, true},
    {"the canvas's fixed factor", [](WatchedTree& t) { t.canvas.GetComponent<Canvas>()->SetScaleFactor(2.0f); }, true},
    {"a scaler on the canvas",
     [](WatchedTree& t) { t.canvas.GetComponent<Canvas>()->SetScaler(CanvasScaler{{640.0f, 360.0f}, 0.0f}); }, true},
    {"the panel's margin", [](WatchedTree& t) { WatchedTree::Rect(t.panel).SetSizeDelta({-80.0f, -80.0f}); }, true},
    {"the panel's scale", [](WatchedTree& t) { WatchedTree::Rect(t.panel).SetScale({0.5f, 0.5f}); }, true},
    {"the element's position", [](WatchedTree& t) { WatchedTree::Rect(t.element).SetAnchoredPosition({0.0f, 30.0f}); },
     true},
    {"a child's pivot", [](WatchedTree& t) { WatchedTree::Rect(t.second).SetPivot({1.0f, 1.0f}); }, true},
    {"a child's anchors",
     [](WatchedTree& t) { WatchedTree::Rect(t.first).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f}); }, true},
    {"a child's scale, through its transform",
     [](WatchedTree& t) { t.first.transform().SetLocalScale({2.0f, 2.0f, 1.0f}); }, true},
    {"a new child", [](WatchedTree& t) { t.scene.AddElement("Interact", t.element, {200, 10, 80, 80}); }, true},
    {"a child taken away", [](WatchedTree& t) { t.second.transform().SetParent(&t.sidebar.transform()); }, true},
    {"the element put under the sidebar", [](WatchedTree& t) { t.element.transform().SetParent(&t.sidebar.transform()); },
     true},
    {"the sidebar's size", [](WatchedTree& t) { WatchedTree::Rect(t.sidebar).SetSizeDelta({60.0f, 700.0f}); }, false},
    {"an object outside the canvas moving",
     [](WatchedTree& t) { t.world.transform().SetPosition({1.0f, 2.0f, 3.0f}); }, false},
    {"a value refused as not finite",
     [](WatchedTree& t) { WatchedTree::Rect(t.first).SetAnchoredPosition({std::numeric_limits<float>::infinity(), 0.0f}); }, false},
};

class RectLayoutWatchTest : public ::testing::TestWithParam<WatchCase> {};

// The rectangles are compared directly as well, so the expected answer is proved by the geometry
// and not taken from the table alone.
TEST_P(RectLayoutWatchTest, ReportsExactlyTheChangesThatMoveTheWatchedRectangles) {
    const WatchCase& c = GetParam();
    WatchedTree tree;
    RectLayoutWatch watch;
    // The first look sets the baseline; without it the look after the change would report true for
    // every case.
    EXPECT_TRUE(watch.Changed(tree.scene.engine, tree.element)) << "the first look";
    EXPECT_FALSE(watch.Changed(tree.scene.engine, tree.element)) << "nothing happened";
    const std::vector<UiRect> before = tree.Rectangles();

    c.change(tree);
    const bool moved = tree.Rectangles() != before;
    // An assertion that ends the test, because a case that does not move what it claims would make
    // the watch's answer meaningless.
    ASSERT_EQ(moved, c.moves) << "the case does not do what it says";
    EXPECT_EQ(watch.Changed(tree.scene.engine, tree.element), c.moves);
    EXPECT_FALSE(watch.Changed(tree.scene.engine, tree.element)) << "each change is reported once";
}

// GoogleTest accepts only letters, digits and underscores in parameter names and needs them
// unique, so two cases must not differ in punctuation or spacing alone.
INSTANTIATE_TEST_SUITE_P(Changes, RectLayoutWatchTest, ::testing::ValuesIn(kWatchCases), [](const auto& test) {
    // "a child's pivot" -> "AChildsPivot"
    std::string name;
    bool wordStart = true;
    for (const char letter : std::string_view(test.param.name)) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (std::isalnum(static_cast<unsigned char>(letter)) == 0) {
            // Spaces and commas start a new word, but an apostrophe does not, so the "s" after it
            // stays lower case.
            wordStart = letter != '\'';
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
        wordStart = false;
    }
    return name;
});

TEST(RectLayoutWatch, AnotherElementAndForgettingCountAsChanges) {
    WatchedTree tree;
    RectLayoutWatch watch;
    watch.Changed(tree.scene.engine, tree.element);
    // Nothing in the tree changed and the epochs are equal, so it is the different element that
    // makes this look report a change.
    EXPECT_TRUE(watch.Changed(tree.scene.engine, tree.panel));
    EXPECT_FALSE(watch.Changed(tree.scene.engine, tree.panel));
    // Clears the remembered element, so the next look counts as a first one although the panel has
    // not moved.
    watch.Forget();
    EXPECT_TRUE(watch.Changed(tree.scene.engine, tree.panel));
}

}  // namespace
}  // namespace engine::testing
