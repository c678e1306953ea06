/*
 * Checks UI text from markup to placed boxes: parsing into runs, measuring, the Text component's
 * reaction to changes, and alignment in an area. Most checks are table-driven and compare runs or
 * boxes as strings, so one comparison covers every field and a failure is readable. Unless a test
 * brings its own metrics, sizes follow the fixed ones, which makes each expected number easy to
 * work out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "engine/kernel/log.h"
#include "engine/ui/tests/ui_test_scene.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_markup.h"

namespace engine::testing {
namespace {

// "text|colour|b|size|line" per run; colour as a name where one fits.
std::string Describe(const std::vector<TextRun>& runs) {
    // A name is used only when all four channels match. White at half alpha therefore falls
    // through to the channel values, printed as decimals: "1/1/1/0.5".
    auto colorName = [](Color c) -> std::string {
        if (c == Color::White()) return "white";
        if (c == Color::Red()) return "red";
        if (c == Color::Green()) return "green";
        if (c == Color::Blue()) return "blue";
        std::ostringstream hex;
        hex << c.r << "/" << c.g << "/" << c.b << "/" << c.a;
        return hex.str();
    };
    std::ostringstream out;
    for (const TextRun& run : runs)
        out << "[" << run.text << "|" << colorName(run.color) << "|" << (run.bold ? "b" : "-") << "|" << run.size << "|"
            << run.line << "]";
    return out.str();
}

// The input, the runs in the form written by Describe, and the text as shown. The last is expected
// both from the parser and from StripMarkup.
struct MarkupCase {
    const char* markup;
    const char* runs;
    const char* plain;
};

void PrintTo(const MarkupCase& c, std::ostream* out) { *out << '"' << c.markup << '"'; }

// The base style is white, not bold, size 10. Neighbouring runs of equal style are joined: in
// "<b><b>x</b>y</b>z" the first closing tag only undoes the inner one, so x and y form one bold
// run. A line break always splits, even within one style, and is stored in no run. An empty pair
// of tags leaves no run at all, and an unmatched closing tag becomes part of the text around it.
const MarkupCase kMarkupCases[] = {
    {"plain", "[plain|white|-|10|0]", "plain"},
    {"<color=red>Bot</color> has stole", "[Bot|red|-|10|0][ has stole|white|-|10|0]", "Bot has stole"},
    {"<color=#00FF00FF>go</color>", "[go|green|-|10|0]", "go"},
    {"<color=#0000FF>rgb</color>", "[rgb|blue|-|10|0]", "rgb"},
    {"<color=red>a<color=blue>b</color>c</color>d", "[a|red|-|10|0][b|blue|-|10|0][c|red|-|10|0][d|white|-|10|0]", "abcd"},
    {"<b>bold</b> not", "[bold|white|b|10|0][ not|white|-|10|0]", "bold not"},
    {"<b><b>x</b>y</b>z", "[xy|white|b|10|0][z|white|-|10|0]", "xyz"},
    {"<size=20>big</size>small", "[big|white|-|20|0][small|white|-|10|0]", "bigsmall"},
    {"<size=20><size=30>a</size>b</size>", "[a|white|-|30|0][b|white|-|20|0]", "ab"},
    {"one\n<color=red>two\nthree</color>", "[one|white|-|10|0][two|red|-|10|1][three|red|-|10|2]", "one\ntwo\nthree"},
    {"<COLOR=\"Red\">x</Color><B>y</B>", "[x|red|-|10|0][y|white|b|10|0]", "xy"},
    {"<b></b></b>same<b></b>", "[</b>same|white|-|10|0]", "</b>same"},
    // Tags we do not know, or cannot read, stay as written.
    {"<i>x</i>", "[<i>x</i>|white|-|10|0]", "<i>x</i>"},
    {"<color=notacolour>x</color>", "[<color=notacolour>x</color>|white|-|10|0]", "<color=notacolour>x</color>"},
    {"<color=#12345>x", "[<color=#12345>x|white|-|10|0]", "<color=#12345>x"},
    {"<size=abc>x</size>", "[<size=abc>x</size>|white|-|10|0]", "<size=abc>x</size>"},
    {"<size=-4>x", "[<size=-4>x|white|-|10|0]", "<size=-4>x"},
    {"</color>x", "[</color>x|white|-|10|0]", "</color>x"},
    {"a < b and <b>c</b>", "[a < b and |white|-|10|0][c|white|b|10|0]", "a < b and c"},
    {"1 < 2 > 0", "[1 < 2 > 0|white|-|10|0]", "1 < 2 > 0"},
    {"open <b", "[open <b|white|-|10|0]", "open <b"},
    {"", "", ""},
};

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, ParsesIntoRuns) {
    const MarkupCase& c = GetParam();
    const ParsedText parsed = ParseMarkup(c.markup, TextRunStyle{Color::White(), false, 10.0f});
    EXPECT_EQ(Describe(parsed.runs), c.runs) << c.markup;
    EXPECT_EQ(parsed.plainText, c.plain) << c.markup;
    EXPECT_EQ(StripMarkup(c.markup), c.plain);
}

INSTANTIATE_TEST_SUITE_P(Markup, MarkupTest, ::testing::ValuesIn(kMarkupCases));

TEST(Markup, TagColoursTakeTheTextsAlphaAndPlainTextKeepsTags) {
    const TextRunStyle faded{{1, 1, 1, 0.5f}, false, 10.0f};
    const ParsedText parsed = ParseMarkup("<color=#FF000080>a</color>b", faded);
    ASSERT_EQ(parsed.runs.size(), 2u);
    // Hex 80 is 128, so the tag's alpha of 128 / 255 is multiplied by the text's 0.5 and gives
    // about 0.251. The untagged run below takes the 0.5 just once.
    EXPECT_NEAR(parsed.runs[0].color.a, 0.5f * 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(parsed.runs[1].color.a, 0.5f);

    // Without markup the tags stay visible as text, but a line break still starts a new line.
    const ParsedText plain = ParsePlainText("<b>x</b>\ny", faded);
    EXPECT_EQ(Describe(plain.runs), "[<b>x</b>|1/1/1/0.5|-|10|0][y|1/1/1/0.5|-|10|1]");
    EXPECT_EQ(plain.lineCount, 2u);
}

struct PreferredCase {
    const char* text;
    float fontSize;
    bool richText;
    Vector2 expected;
};

void PrintTo(const PreferredCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

// Fixed metrics: a glyph is half the font size wide, a line 1.2 times the size tall.
const PreferredCase kPreferredCases[] = {
    {"Hello", 20.0f, true, {50.0f, 24.0f}},
    {"<color=red>Hi</color>!", 20.0f, true, {30.0f, 24.0f}},
    {"<color=red>Hi</color>!", 20.0f, false, {220.0f, 24.0f}},
    {"Buy success!!", 10.0f, true, {65.0f, 12.0f}},
    {"short\nlonger line", 10.0f, true, {55.0f, 24.0f}},
    {"<size=40>A</size>b", 10.0f, true, {25.0f, 48.0f}},
    {"a\n\nb", 10.0f, true, {5.0f, 36.0f}},
    {"caf\xC3\xA9 \xE2\x82\xAC", 10.0f, true, {30.0f, 12.0f}},
    {"", 10.0f, true, {0.0f, 12.0f}},
};

class PreferredSizeTest : public ::testing::TestWithParam<PreferredCase> {};

TEST_P(PreferredSizeTest, MeasuresTheTextAsShown) {
    const PreferredCase& c = GetParam();
    UiTestScene scene;
    auto& text = scene.engine.CreateGameObject("Toast").AddComponent<Text>();
    text.SetFontSize(c.fontSize);
    text.SetRichText(c.richText);
    text.SetText(c.text);
    EXPECT_FLOAT_EQ(text.preferredWidth(), c.expected.x) << c.text;
    EXPECT_FLOAT_EQ(text.preferredHeight(), c.expected.y) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Text, PreferredSizeTest, ::testing::ValuesIn(kPreferredCases));

// A stand-in for the desktop program's real fonts: every glyph 7 wide, bold ones 9.
class WideBoldMetrics final : public FontMetrics {
public:
    // Ignores the size and depends on bold, the opposite of the fixed metrics, so a width shows
    // which of the two was used.
    float LineWidth(std::string_view text, float /*size*/, bool bold) const override {
        return static_cast<float>(CountGlyphs(text)) * (bold ? 9.0f : 7.0f);
    }
    float LineHeight(float size) const override { return size + 2.0f; }
};

TEST(TextMetrics, ComeFromTheModuleAndFollowTextChanges) {
    UiTestScene scene;
    auto& text = scene.engine.CreateGameObject("Label").AddComponent<Text>();
    text.SetFontSize(10.0f);
    text.SetText("<b>ab</b>c");
    // Three glyphs of 5; the fixed metrics give bold no extra width.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 15.0f);

    // The text has already been measured and is not touched here, so the new width, 2 * 9 + 7 =
    // 25, shows that no size from the old metrics is kept.
    scene.ui.SetFontMetrics(std::make_unique<WideBoldMetrics>());
    EXPECT_FLOAT_EQ(text.preferredWidth(), 25.0f);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 12.0f);

    text.SetText("abcd");
    // The colour is held by the base class, so Text has no setter of its own in which to drop its
    // cached runs. It compares the colour they were parsed with instead, and parses again when
    // that differs.
    text.SetColor(Color::Red());
    EXPECT_FLOAT_EQ(text.preferredWidth(), 28.0f);
    EXPECT_EQ(text.runs().at(0).color, Color::Red()) << "runs follow the base colour";

    CapturingLogSink log;
    text.SetFontSize(-3.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "font size"));
    EXPECT_FLOAT_EQ(text.fontSize(), 10.0f);
}

struct PlaceCase {
    TextAlignment alignment;
    UiRect firstLine;
    UiRect secondLine;
};
// A scoped enum does not print by itself, so the case is shown by its number; MiddleCenter is 4.
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << "alignment " << static_cast<int>(c.alignment); }

// Two lines of 10 x 12 and 20 x 12 in a 100 x 50 area at (0, 0).
const PlaceCase kPlaceCases[] = {
    {TextAlignment::UpperLeft, {0, 38, 10, 12}, {0, 26, 20, 12}},
    {TextAlignment::MiddleCenter, {45, 25, 10, 12}, {40, 13, 20, 12}},
    {TextAlignment::LowerRight, {90, 12, 10, 12}, {80, 0, 20, 12}},
};

class PlaceTextTest : public ::testing::TestWithParam<PlaceCase> {};

// Each line is aligned by its own width, but the block moves vertically as a whole. For
// MiddleCenter the two lines take 24 of 50, so 13 stay free above: the first box starts at 50 - 13
// - 12 = 25 and the second at 13. Horizontally they start at (100 - 10) / 2 = 45 and (100 - 20) /
// 2 = 40.
TEST_P(PlaceTextTest, AlignsEachLineInTheArea) {
    const PlaceCase& c = GetParam();
    const ParsedText parsed = ParseMarkup("ab\ncdef", TextRunStyle{Color::White(), false, 10.0f});
    const std::vector<PlacedRun> placed = PlaceText(parsed, 10.0f, {0, 0, 100, 50}, c.alignment, FixedFontMetrics{});
    ASSERT_EQ(placed.size(), 2u);
    // The qualifier is required: the Describe for runs in the unnamed namespace hides the one for
    // rectangles from a plain call.
    EXPECT_EQ(testing::Describe(placed[0].box), testing::Describe(c.firstLine));
    EXPECT_EQ(testing::Describe(placed[1].box), testing::Describe(c.secondLine));
}

INSTANTIATE_TEST_SUITE_P(Alignment, PlaceTextTest, ::testing::ValuesIn(kPlaceCases));

}  // namespace
}  // namespace engine::testing
