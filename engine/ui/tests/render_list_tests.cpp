/*
 * Builds small UI scenes, asks the UI module for a render list and checks the order, geometry and
 * colours of the commands in it. A list shows the components as they were when it was built, so
 * after a change the tests build a new one. Commands are looked up by object name, and a command
 * pointer kept for several checks is first tested for null, so that a wrong kind of command stops
 * the test there.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/kernel/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/preview_camera.h"
#include "engine/ui/render_list.h"
#include "engine/ui/tests/ui_test_scene.h"
#include "engine/ui/text.h"

namespace engine::testing {
namespace {

using Names = std::vector<std::string>;

// Drawing order is back to front: a parent comes before its children, and siblings follow the
// order they were added. Overlay is created first but has sort order 5, so Toast comes last; Hud
// and SameOrderAsHud share order 0 and keep their creation order.
TEST(RenderList, DrawsCanvasesBySortOrderThenTheTreeInSiblingOrder) {
    UiTestScene scene;
    GameObject& overlay = scene.AddCanvas("Overlay", 5);
    scene.AddPanel("Toast", overlay, {0, 0, 10, 10});
    GameObject& hud = scene.AddCanvas("Hud", 0);
    GameObject& panel = scene.AddPanel("Panel", hud, {0, 0, 100, 100});
    scene.AddPanel("Gold", panel, {0, 0, 10, 10});
    scene.AddPanel("Shop", panel, {0, 0, 10, 10});
    scene.AddPanel("Stick", hud, {0, 0, 10, 10});
    GameObject& tied = scene.AddCanvas("SameOrderAsHud", 0);
    scene.AddPanel("Later", tied, {0, 0, 10, 10});

    EXPECT_EQ(scene.ui.BuildRenderList().ObjectOrder(), (Names{"Panel", "Gold", "Shop", "Stick", "Later", "Toast"}));

    // Three independent reorderings: Shop moves ahead of Gold inside Panel, Panel with its whole
    // subtree moves behind Stick, and Overlay at -1 now sorts ahead of both canvases at 0, which
    // brings Toast to the front of the list.
    scene.engine.Find("Hud/Panel/Shop")->GetComponent<RectTransform>()->SetAsFirstSibling();
    scene.engine.Find("Hud/Panel")->GetComponent<RectTransform>()->SetAsLastSibling();
    overlay.GetComponent<Canvas>()->SetSortOrder(-1);
    EXPECT_EQ(scene.ui.BuildRenderList().ObjectOrder(), (Names{"Toast", "Stick", "Panel", "Shop", "Gold", "Later"}));
}

TEST(RenderList, LeavesOutInactiveObjectsDisabledGraphicsAndDisabledCanvases) {
    UiTestScene scene;
    GameObject& hud = scene.AddCanvas("Hud");
    GameObject& hidden = scene.AddPanel("Hidden", hud, {0, 0, 10, 10});
    scene.AddPanel("UnderHidden", hidden, {0, 0, 10, 10});
    // Only the Image is disabled here; the object itself stays active, unlike Hidden below.
    scene.AddPanel("Disabled", hud, {0, 0, 10, 10}).GetComponent<Image>()->SetEnabled(false);
    scene.AddPanel("Shown", hud, {0, 0, 10, 10});
    GameObject& off = scene.AddCanvas("Off");
    scene.AddPanel("OnDisabledCanvas", off, {0, 0, 10, 10});
    off.GetComponent<Canvas>()->SetEnabled(false);
    // UnderHidden is never deactivated itself, so its absence shows that an inactive parent
    // removes its whole subtree.
    hidden.SetActive(false);

    EXPECT_EQ(scene.ui.BuildRenderList().ObjectOrder(), (Names{"Shown"}));
}

// One fading setup. The expected alpha is outerGroup * innerGroup * imageAlpha, with innerGroup
// counted as 1 when innerEnabled is false. Keep imageAlpha above zero, because the test divides by
// it to get the label's alpha.
struct AlphaCase {
    const char* name;
    float outerGroup;
    float innerGroup;
    bool innerEnabled;
    float imageAlpha;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AlphaCase. It makes failures show the case name instead of the raw bytes of the struct.
void PrintTo(const AlphaCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

const AlphaCase kAlphaCases[] = {
    {"no fading", 1.0f, 1.0f, true, 1.0f, 1.0f},
    {"outer group halves", 0.5f, 1.0f, true, 1.0f, 0.5f},
    {"groups multiply", 0.5f, 0.5f, true, 1.0f, 0.25f},
    {"and the image's own alpha", 0.5f, 0.5f, true, 0.8f, 0.2f},
    {"a disabled group does not count", 0.5f, 0.1f, false, 1.0f, 0.5f},
    {"zero hides everything below", 0.0f, 1.0f, true, 1.0f, 0.0f},
};

// The leading :: is needed: inside this namespace a plain "testing" would mean engine::testing,
// not GoogleTest.
class GroupAlphaTest : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(GroupAlphaTest, MultipliesThroughTheSubtree) {
    const AlphaCase& c = GetParam();
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& outer = scene.AddElement("Outer", canvas, {0, 0, 100, 100});
    outer.AddComponent<CanvasGroup>().SetAlpha(c.outerGroup);
    // The inner group sits on the image's own object: alpha applies to itself too.
    GameObject& image = scene.AddPanel("Image", outer, {0, 0, 10, 10});
    auto& inner = image.AddComponent<CanvasGroup>();
    inner.SetAlpha(c.innerGroup);
    inner.SetEnabled(c.innerEnabled);
    image.GetComponent<Image>()->SetColor({1.0f, 0.5f, 0.25f, c.imageAlpha});
    // The label is a child of the image, so both groups fade it, but the image's own colour does
    // not. The colour tag makes the check cover a run whose colour comes from markup rather than
    // from the text.
    auto& label = scene.engine.CreateGameObject("Label", &image.transform()).AddComponent<Text>();
    label.SetText("<color=red>hi</color>");

    const RenderList list = scene.ui.BuildRenderList();
    const RectCommand* rect = list.Find("Image")->rect();
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->color.a, c.expected) << c.name;
    EXPECT_FLOAT_EQ(rect->color.g, 0.5f) << "only alpha changes";
    const TextCommand* text = list.Find("Label")->text();
    ASSERT_NE(text, nullptr);
    // Dividing takes the image's own alpha back out and leaves the product of the groups: 0.2 /
    // 0.8 = 0.25, which is 0.5 * 0.5.
    EXPECT_FLOAT_EQ(text->runs.at(0).color.a, c.expected / c.imageAlpha) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupAlphaTest, ::testing::ValuesIn(kAlphaCases));

TEST(RenderList, ImageCarriesSpriteTintAndHorizontalFill) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    auto& bar = *scene.AddPanel("Bar", canvas, {100, 10, 200, 20}).GetComponent<Image>();
    bar.SetSpriteId("hud/progress");
    bar.SetColor(Color::Green());
    bar.SetFillAmount(0.25f);
    CapturingLogSink log;
    // NaN is refused with a warning and the earlier 0.25 stays in force; the filled rectangle
    // checked below depends on that.
    bar.SetFillAmount(std::nanf(""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fill amount"));

    const RenderList list = scene.ui.BuildRenderList();
    const RectCommand* rect = list.Find("Bar")->rect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->spriteId, "hud/progress");
    EXPECT_EQ(rect->color, Color::Green());
    EXPECT_EQ(Describe(rect->rect), Describe({100, 10, 200, 20}));
    // The fill keeps the left edge and shrinks the width: 200 * 0.25 = 50. The full rectangle in
    // the command is not changed by it.
    EXPECT_EQ(Describe(rect->filledRect()), Describe({100, 10, 50, 20}));

    // Unlike NaN, a number above the range is accepted and clamped to 1.
    bar.SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
}

// A control that keeps world labels out says so in its rectangle, but not while it is invisible.
TEST(RenderList, AControlKeepsWorldLabelsOutOnlyWhileItCanBeSeen) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& controls = scene.AddPanel("Controls", canvas, {0, 0, 400, 200});
    controls.AddComponent<CanvasGroup>();
    scene.AddPanel("Button", controls, {10, 10, 100, 50}).GetComponent<Image>()->SetKeepsWorldLabelsOut(true);
    scene.AddPanel("Backdrop", canvas, {0, 0, 10, 10});
    // Builds a new list on every call, so a later alpha change is seen. The temporary list lives
    // until the end of the full expression, and the bool is copied out before it goes.
    const auto keeps = [&](const char* name) { return scene.ui.BuildRenderList().Find(name)->rect()->keepsWorldLabelsOut; };
    EXPECT_TRUE(keeps("Button"));
    EXPECT_FALSE(keeps("Backdrop"));
    // The flag belongs to the Image it was set on; a parent does not take it over from its child.
    EXPECT_FALSE(keeps("Controls"));
    controls.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    // The setting on the Image has not changed. The flag in the command also depends on the alpha
    // left after the groups, and the button is still in the list at alpha 0.
    EXPECT_FALSE(keeps("Button")) << "a transparent control covers nothing";
}

TEST(RenderList, TextRunsArePlacedAndScaledWithGradientCorners) {
    UiTestScene scene;
    GameObject& canvasObject = scene.AddCanvas("Canvas");
    // Commands are in screen pixels while elements are laid out in canvas units, so positions,
    // sizes and font sizes below all come out doubled.
    canvasObject.GetComponent<Canvas>()->SetScaleFactor(2.0f);
    GameObject& group = scene.AddElement("Card", canvasObject, {0, 0, 200, 100});
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& rarity = scene.AddElement("Rarity", group, {10, 10, 100, 24});
    auto& text = rarity.AddComponent<Text>();
    text.SetFontSize(20.0f);
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.SetText("ab<b>cd</b>");
    text.SetGradient({Color::Red(), Color::Yellow(), Color::Green(), Color::Blue()});

    const RenderList list = scene.ui.BuildRenderList();
    const TextCommand* command = list.Find("Rarity")->text();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(Describe(command->rect), Describe({20, 20, 200, 48}));
    ASSERT_EQ(command->runs.size(), 2u);
    // Four glyphs of 10 units make 40 units, centred in 100: the runs start at 30 and 50 units.
    EXPECT_EQ(command->runs[0].text, "ab");
    // The run starts at 10 + 30 = 40 units, so at 80 pixels. A line is 20 * 1.2 = 24 units tall,
    // exactly the height of the element, so centring leaves no vertical gap and y stays at 20.
    EXPECT_EQ(Describe(command->runs[0].box), Describe({80, 20, 40, 48}));
    EXPECT_EQ(Describe(command->runs[1].box), Describe({120, 20, 40, 48}));
    EXPECT_TRUE(command->runs[1].bold);
    EXPECT_FLOAT_EQ(command->runs[1].size, 40.0f);
    EXPECT_FLOAT_EQ(command->runs[0].color.a, 0.5f);
    ASSERT_TRUE(command->gradient.has_value());
    // The group's alpha is applied to the gradient corners as well as to the run colours;
    // otherwise a faded card would keep an opaque gradient.
    EXPECT_EQ(command->gradient->topLeft, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(command->gradient->bottomRight, (Color{0, 0, 1, 0.5f}));
}

TEST(PreviewCameraLayer, DrawsInItsViewportsPlaceAndMasksTheMainCamera) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    scene.AddPanel("Background", canvas, {0, 0, 1280, 720});
    // This element has no graphic of its own. Its entry in the list comes from the camera that
    // uses it as viewport, and its place among the siblings decides what the preview covers:
    // Background lies below it, BuyButton above.
    GameObject& area = scene.AddElement("ModelArea", canvas, {400, 100, 480, 500});
    scene.AddPanel("BuyButton", canvas, {500, 50, 100, 40});
    GameObject& rig = scene.engine.CreateGameObject("PreviewRig");
    rig.transform().SetPosition({0, 1, -3});
    auto& camera = rig.AddComponent<PreviewCamera>();
    camera.SetViewport(area.GetComponent<RectTransform>());
    camera.SetFieldOfView(25.0f);

    EXPECT_EQ(camera.layer(), 8);
    EXPECT_EQ(camera.cullingMask(), 1u << 8);
    // Together these two checks say that the masks are exact complements: the main camera draws
    // every layer except 8, so a model on that layer shows up in the preview alone.
    EXPECT_EQ(scene.ui.mainCameraCullingMask() & camera.cullingMask(), 0u);
    EXPECT_EQ(scene.ui.mainCameraCullingMask() | camera.cullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(kModelPreviewLayerName, "ModelPreview");

    const RenderList list = scene.ui.BuildRenderList();
    EXPECT_EQ(list.ObjectOrder(), (Names{"Background", "ModelArea", "BuyButton"}));
    const PreviewCommand* preview = list.Find("ModelArea")->preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Describe(preview->rect), Describe({400, 100, 480, 500}));
    EXPECT_EQ(preview->cullingMask, 1u << 8);
    EXPECT_EQ(preview->cameraPosition, Vector3(0, 1, -3));
    EXPECT_FLOAT_EQ(preview->fieldOfView, 25.0f);

    CapturingLogSink log;
    // Layer 40 has no bit in a 32-bit mask and a field of view of 0 is no usable angle. Each is
    // refused with one warning, and the layer stays at 8.
    camera.SetLayer(40);
    camera.SetFieldOfView(0.0f);
    EXPECT_EQ(log.TextsAt(LogLevel::Warning).size(), 2u);
    EXPECT_EQ(camera.layer(), 8);

    // The camera sits on the rig and outlives its viewport, so it must notice that the rectangle
    // is gone and drop its preview command. The checks run after an engine step and say nothing
    // about the moment right after Destroy.
    scene.engine.Destroy(area);
    scene.engine.StepSeconds(0.02);
    EXPECT_FALSE(camera.screenRect().has_value());
    EXPECT_EQ(scene.ui.BuildRenderList().ObjectOrder(), (Names{"Background", "BuyButton"}));
}

}  // namespace
}  // namespace engine::testing
