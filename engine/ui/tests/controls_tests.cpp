/*
 * Exercises buttons, toggles, sliders and input fields through a small UI scene, mostly with
 * simulated pointer and keyboard input and sometimes by direct calls. Fixtures build the scene and
 * record what the controls' events raise, so a test can check both the resulting state and how
 * often listeners ran. Two parameterized suites run tables of refused clicks and of filtered text.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/kernel/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/tests/ui_test_scene.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::testing {
namespace {

// Canvas/Shop (a full-screen panel) with Canvas/Shop/BuyButton and its label.
struct ShopFixture {
    // Members are initialized in declaration order, so the scene has to come before the objects
    // built in it, and each parent before its children.
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& shop = scene.AddPanel("Shop", canvas, {0, 0, 1280, 720});
    GameObject& buyObject = scene.AddPanel("BuyButton", shop, {500, 100, 200, 80});
    Button& buy = buyObject.AddComponent<Button>();
    int clicks = 0;

    // The label covers the button's centre, where a click on the button's path would otherwise
    // meet the button's own panel.
    ShopFixture() {
        scene.AddPanel("Label", buyObject, {10, 10, 180, 60});
        buy.onClick().AddListener([this] { ++clicks; });
    }
};

TEST(ButtonControl, ClickPathRaisesOnClick) {
    ShopFixture f;
    EXPECT_TRUE(f.scene.driver.ClickPath("Canvas/Shop/BuyButton"));
    EXPECT_EQ(f.clicks, 1);
    EXPECT_TRUE(f.scene.driver.ClickPath("Canvas/Shop/BuyButton/Label")) << "the label is part of the button";
    EXPECT_EQ(f.clicks, 2);
}

struct RefusedClickCase {
    const char* name;
    void (*change)(ShopFixture&);
    PointerButton button;
    // Whether ClickPath should report success. It is separate from the button's event, which is
    // expected to stay silent in each case.
    bool reaches;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter by name instead of
// as raw bytes.
void PrintTo(const RefusedClickCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

// In the first three cases the click arrives and the button ignores it. In the last two it does
// not arrive: the group blocks the shop's subtree, or a full-screen panel on a canvas with the
// higher sort order 1 lies in front.
const RefusedClickCase kRefusedClicks[] = {
    {"not interactable", [](ShopFixture& f) { f.buy.SetInteractable(false); }, PointerButton::Left, true},
    {"button disabled", [](ShopFixture& f) { f.buy.SetEnabled(false); }, PointerButton::Left, true},
    {"right button", [](ShopFixture&) {}, PointerButton::Right, true},
    {"under a group that is not interactable",
     [](ShopFixture& f) { f.shop.AddComponent<CanvasGroup>().SetInteractable(false); }, PointerButton::Left, false},
    {"covered by a popup", [](ShopFixture& f) { f.scene.AddPanel("Popup", f.scene.AddCanvas("Top", 1), {0, 0, 1280, 720}); },
     PointerButton::Left, false},
};

class RefusedClickTest : public ::testing::TestWithParam<RefusedClickCase> {};

TEST_P(RefusedClickTest, RaisesNothing) {
    const RefusedClickCase& c = GetParam();
    ShopFixture f;
    c.change(f);
    PointerDriver mouse(f.scene.engine, f.scene.ui, kMousePointerId);
    // Checking the return value as well as the count tells a click the button ignored from one
    // that never got to it.
    EXPECT_EQ(mouse.ClickPath("Canvas/Shop/BuyButton", c.button), c.reaches) << c.name;
    EXPECT_EQ(f.clicks, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Buttons, RefusedClickTest, ::testing::ValuesIn(kRefusedClicks));

TEST(ButtonControl, PressedWhileHeldAndClickFromCodeFollowsTheSameRules) {
    ShopFixture f;
    // The dereference relies on the path existing in the fixture.
    const Vector2 center = *f.scene.driver.CenterOf("Canvas/Shop/BuyButton");
    f.scene.driver.Press(center);
    EXPECT_TRUE(f.buy.pressed());
    f.scene.driver.Release();
    EXPECT_FALSE(f.buy.pressed());
    EXPECT_EQ(f.clicks, 1) << "a press and a release in two frames are a click too";

    f.buy.Click();
    f.buy.SetInteractable(false);
    f.buy.Click();
    // One click comes from the press and release, one from the first Click(). The second Click()
    // adds none because the button is no longer interactable.
    EXPECT_EQ(f.clicks, 2);
}

TEST(PointerDriverPaths, AMissingElementIsReported) {
    ShopFixture f;
    // Created before the two failing calls so that it captures an error from each.
    CapturingLogSink log;
    EXPECT_FALSE(f.scene.driver.ClickPath("Canvas/Shop/SellButton"));
    EXPECT_FALSE(f.scene.driver.Drag("Canvas/Nowhere", {10, 0}, 2));
    EXPECT_EQ(log.TextsAt(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas/Shop/SellButton"));
}

TEST(ToggleControl, ClicksFlipItAndTheCheckmarkFollows) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& switchObject = scene.AddPanel("Music", canvas, {0, 0, 100, 50});
    auto& toggle = switchObject.AddComponent<Toggle>();
    auto& mark = *scene.AddPanel("Check", switchObject, {0, 0, 20, 20}).GetComponent<Image>();
    toggle.SetCheckmark(&mark);
    std::vector<bool> changes;
    toggle.onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    // The toggle starts off, and attaching the checkmark is enough to hide it without any change
    // of value.
    EXPECT_FALSE(mark.enabled());

    scene.driver.ClickPath("Canvas/Music");
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.enabled());
    scene.driver.ClickPath("Canvas/Music");
    // The silent setter turns the toggle on unrecorded, and SetIsOn(true) then finds nothing to
    // change. The list therefore holds just the two clicks, while the checkmark has still followed
    // the silent change.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mark.enabled());
}

TEST(SliderControl, PressAndDragSetTheValueAcrossItsWidth) {
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& sliderObject = scene.AddPanel("Volume", canvas, {100, 100, 400, 40});
    auto& slider = sliderObject.AddComponent<Slider>();
    auto& fill = *scene.AddPanel("Fill", sliderObject, {0, 0, 400, 40}).GetComponent<Image>();
    slider.SetFill(&fill);
    std::vector<float> values;
    slider.onValueChanged().AddListener([&](float v) { values.push_back(v); });

    // The slider spans x from 100 to 500, so 200 gives 100 / 400 = 0.25. The later moves give 300
    // / 400 = 0.75 and 800 / 400 = 2, which is clamped to 1.
    scene.driver.Press({200, 120});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    scene.driver.MoveTo({400, 120});
    scene.driver.MoveTo({900, 120});
    scene.driver.Release();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
    // Three entries: the press and two moves each changed the value, and the release added
    // nothing.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));

    CapturingLogSink log;
    slider.SetValue(std::nanf(""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a number"));
    slider.SetInteractable(false);
    // x = 100 is the left edge and would set 0 if the slider still took input.
    scene.driver.ClickAt({100, 120});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.SetValueWithoutNotify(-2.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.0f);
    // Still three: the refused NaN, the ignored click and the silent set to 0 notified nobody.
    EXPECT_EQ(values.size(), 3u);
}

struct ContentCase {
    InputContentType type;
    const char* given;
    const char* kept;
};

void PrintTo(const ContentCase& c, std::ostream* out) { *out << '"' << c.given << '"'; }

// A minus counts only at the start, so "1-2" keeps "12", and a second decimal point is dropped, so
// "-1.5.2" keeps "-1.52". Control characters vanish from standard text. The two-byte character
// survives there whole but is not accepted as alphanumeric.
const ContentCase kContentCases[] = {
    {InputContentType::Standard, "Hello, world!", "Hello, world!"},
    {InputContentType::Standard, "tab\there\nnewline", "tabherenewline"},
    {InputContentType::Standard, "caf\xC3\xA9", "caf\xC3\xA9"},
    {InputContentType::IntegerNumber, "-12a3", "-123"},
    {InputContentType::IntegerNumber, "1-2", "12"},
    {InputContentType::DecimalNumber, "-1.5.2", "-1.52"},
    {InputContentType::DecimalNumber, "1,5", "15"},
    {InputContentType::Alphanumeric, "ab_12 \xC3\xA9Z", "ab12Z"},
    {InputContentType::Password, "s3cret!", "s3cret!"},
};

class ContentTypeTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentTypeTest, KeepsOnlyWhatTheTypeAccepts) {
    const ContentCase& c = GetParam();
    UiTestScene scene;
    // Filtering needs no canvas or focus, so a bare object is enough.
    auto& field = scene.engine.CreateGameObject("Field").AddComponent<InputField>();
    field.SetContentType(c.type);
    CapturingLogSink log;
    field.SetText(c.given);
    EXPECT_EQ(field.text(), c.kept) << c.given;
    // The warning is expected exactly when something was dropped. Building a std::string makes
    // this compare contents rather than pointers.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "does not fit"), std::string(c.given) != c.kept) << c.given;
}

INSTANTIATE_TEST_SUITE_P(InputFields, ContentTypeTest, ::testing::ValuesIn(kContentCases));

struct FormFixture {
    // The scene comes first because the members below are built from it in this order.
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& fieldObject = scene.AddPanel("Amount", canvas, {100, 100, 300, 40});
    InputField& field = fieldObject.AddComponent<InputField>();
    Text& shown = scene.AddElement("Text", fieldObject, {0, 0, 300, 40}).AddComponent<Text>();
    Text& placeholder = scene.AddElement("Placeholder", fieldObject, {0, 0, 300, 40}).AddComponent<Text>();
    std::vector<std::string> edits;

    FormFixture() {
        field.SetTextComponent(&shown);
        field.SetPlaceholder(&placeholder);
        // Records the text at the end of each edit, so the size of edits also counts how many
        // edits ended.
        field.onEndEdit().AddListener([this](const std::string& text) { edits.push_back(text); });
    }
};

TEST(InputFieldControl, TypingGoesToTheFocusedFieldUntilAPressElsewhere) {
    FormFixture f;
    f.field.SetContentType(InputContentType::IntegerNumber);
    UiModule& ui = f.scene.ui;
    // Typed before any field has focus; the step gives the input a chance to be handled, and the
    // text must not turn up later.
    ui.TypeText("5");
    f.scene.engine.StepSeconds(0.02);
    EXPECT_EQ(f.field.text(), "") << "not focused yet";
    EXPECT_TRUE(f.placeholder.enabled());

    f.scene.driver.ClickPath("Canvas/Amount");
    EXPECT_TRUE(f.field.isFocused());
    // The integer type drops "ab", leaving "12"; "3" makes it "123" and backspace returns it to
    // "12".
    ui.TypeText("12ab");
    ui.TypeText("3");
    ui.PressBackspace();
    f.scene.engine.StepSeconds(0.02);
    EXPECT_EQ(f.field.text(), "12");
    EXPECT_EQ(f.shown.text(), "12");
    EXPECT_FALSE(f.placeholder.enabled());

    f.scene.driver.ClickPath("Canvas/Amount/Text");
    EXPECT_TRUE(f.field.isFocused()) << "a press inside the field keeps focus";
    f.scene.driver.ClickAt({900, 600});
    EXPECT_FALSE(f.field.isFocused());
    EXPECT_EQ(f.edits, (std::vector<std::string>{"12"}));

    f.scene.driver.ClickPath("Canvas/Amount");
    // Submit comes before the "9" in the same step, so the field has lost focus by the time the
    // digit is handled. The second "12" in edits shows that ending an edit notifies even when the
    // text did not change.
    ui.PressSubmit();
    ui.TypeText("9");
    f.scene.engine.StepSeconds(0.02);
    EXPECT_EQ(f.field.text(), "12") << "submit ends the edit";
    EXPECT_EQ(f.edits, (std::vector<std::string>{"12", "12"}));
}

TEST(InputFieldControl, LimitsPasswordsAndWholeCharacters) {
    FormFixture f;
    f.field.SetCharacterLimit(4);
    f.field.SetContentType(InputContentType::Password);
    f.field.Focus();
    // The literal is split because a hex escape takes in as many hex digits as follow, and "abc"
    // are hex digits. The limit of 4 counts characters, not bytes: n, the two-byte character, a
    // and b fit, and c is dropped.
    f.field.Type("n\xC3\xA9" "abc");
    EXPECT_EQ(f.field.text(), "n\xC3\xA9" "ab");
    EXPECT_EQ(f.shown.text(), "****");
    // Three deletions remove b, a and then both bytes of the two-byte character together, leaving
    // "n".
    f.field.DeleteBackward();
    f.field.DeleteBackward();
    f.field.DeleteBackward();
    EXPECT_EQ(f.field.text(), "n");

    f.fieldObject.SetActive(false);
    EXPECT_FALSE(f.field.isFocused()) << "a hidden field gives focus up";
    // Losing focus by being hidden ends the edit like a press elsewhere does, and reports the text
    // once.
    EXPECT_EQ(f.edits, (std::vector<std::string>{"n"}));
}

}  // namespace
}  // namespace engine::testing
