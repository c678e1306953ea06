#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>

#include "engine/render/font_files.h"
#include "engine/render/sdf_glyph_atlas.h"
#include "engine/render/text_geometry.h"
#include "engine/render/truetype_font.h"
#include "engine/render/truetype_font_metrics.h"
#include "engine/render/utf8.h"

namespace engine {
namespace {

TEST(Utf8, DecodesCodePointsAndStandsInForBadBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    };
    const char32_t bad = kReplacementCharacter;
    // Each bad byte yields its own replacement, so a cut three-byte sequence with two bytes left
    // gives two. The euro sign shows valid decoding: E2 82 AC carries the bits 2, 02 and 2C, which
    // join to 0x20AC. Literals are split before a or b because a hex escape would take those
    // letters as further digits.
    const Case cases[] = {
        {"ascii", "Ab 1", {U'A', U'b', U' ', U'1'}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"a lone continuation byte", "a\x80" "b", {U'a', bad, U'b'}},
        {"a sequence cut short at the end", "a\xE2\x82", {U'a', bad, bad}},
        {"a sequence broken by ascii", "\xE2" "a", {bad, U'a'}},
        {"an overlong slash", "\xC0\xAF", {bad, bad}},
        {"a surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        {"a byte that never starts anything", "\xFF", {bad}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.name;
}

TEST(TrueTypeFont, ReportsFilesThatAreNotFonts) {
    std::string error;
    EXPECT_EQ(TrueTypeFont::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos);

    const auto junk = std::filesystem::temp_directory_path() / "snorf_not_a_font.ttf";
    std::ofstream(junk) << "this is not a font";
    // Emptied so that the text found below can only come from the second load.
    error.clear();
    EXPECT_EQ(TrueTypeFont::Load(junk, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    std::filesystem::remove(junk);
}

// The DejaVu faces come with fonts-dejavu-core, which scripts/setup.sh installs.
class DejaVuTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto loaded = LoadDefaultFonts(error);
        // The skip returns from SetUp before fonts is filled, and the test body does not run, so
        // tests may use the faces without checking them.
        if (!loaded) GTEST_SKIP() << error;
        fonts = *loaded;
    }
    LoadedFonts fonts;
};

TEST_F(DejaVuTest, MetricsFollowTheGlyphsAndScaleWithTheSize) {
    const TrueTypeFontMetrics metrics(fonts.regular, fonts.bold);
    EXPECT_LT(metrics.LineWidth("iiii", 20, false), metrics.LineWidth("WWWW", 20, false));
    // Width must grow in proportion to size; the tolerance only allows for float rounding.
    EXPECT_NEAR(metrics.LineWidth("Snorflets", 40, false), 2.0f * metrics.LineWidth("Snorflets", 20, false), 1e-3f);
    EXPECT_GT(metrics.LineWidth("Snorflets", 20, true), metrics.LineWidth("Snorflets", 20, false));
    EXPECT_EQ(metrics.LineWidth("", 20, false), 0.0f);
    // DejaVu Sans: ascent plus descent is a little more than the em.
    EXPECT_NEAR(metrics.LineHeight(10.0f), 11.64f, 0.05f);
    const TrueTypeFont& face = *fonts.regular;
    // Kerning may pull A and V together, so the pair can be narrower than its two advances but not
    // wider.
    EXPECT_LE(face.LineWidth("AV", 30), face.Advance(U'A', 30) + face.Advance(U'V', 30));
}

TEST_F(DejaVuTest, TheAtlasHoldsEveryPrintableAsciiGlyphInsideItsImage) {
    const SdfGlyphAtlas atlas(fonts);
    // An assertion, because an empty image would make the checks that follow meaningless.
    ASSERT_GT(atlas.height(), 0);
    EXPECT_EQ(atlas.pixels().size(), static_cast<std::size_t>(atlas.width()) * static_cast<std::size_t>(atlas.height()));
    for (const bool bold : {false, true}) {
        // Starts after the space, which has no outline and is checked separately below.
        for (char32_t c = U'!'; c <= U'~'; ++c) {
            ASSERT_TRUE(atlas.HasGlyph(c, bold)) << static_cast<int>(c);
            const AtlasGlyph& glyph = atlas.Glyph(c, bold);
            EXPECT_TRUE(glyph.drawn) << static_cast<int>(c);
            EXPECT_GE(glyph.u0, 0.0f);
            EXPECT_LE(glyph.u1, 1.0f);
            EXPECT_GE(glyph.v0, 0.0f);
            EXPECT_LE(glyph.v1, 1.0f);
            // Strict comparisons rule out quads with no area, which would pass the range checks
            // but show nothing.
            EXPECT_LT(glyph.u0, glyph.u1);
            EXPECT_LT(glyph.bottom, glyph.top);
        }
    }
    EXPECT_FALSE(atlas.Glyph(U' ', false).drawn);
    // A glyph that was not baked draws as the question mark.
    const AtlasGlyph& missing = atlas.Glyph(U'\u4E00', false);
    const AtlasGlyph& question = atlas.Glyph(U'?', false);
    // Placed bitmaps do not overlap, so an equal top left corner is enough to show that both
    // lookups gave the same glyph.
    EXPECT_EQ(missing.u0, question.u0);
    EXPECT_EQ(missing.v0, question.v0);
}

// The atlas is baked on several threads: every glyph's cell must hold that glyph's own field.
TEST_F(DejaVuTest, EachAtlasCellHoldsTheDistanceFieldOfItsGlyph) {
    const SdfGlyphAtlas atlas(fonts);
    for (const bool bold : {false, true}) {
        for (const char32_t c : {U'!', U'A', U'g', U'~', U'\u00E9', U'\u00FF', U'\u2026', U'\u20AC'}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c)) + (bold ? " bold" : ""));
            const auto field = atlas.Face(bold).DistanceField(c, SdfGlyphAtlas::kBakeSize, SdfGlyphAtlas::kPadding);
            ASSERT_TRUE(field.has_value());
            const AtlasGlyph& glyph = atlas.Glyph(c, bold);
            const int x = static_cast<int>(std::lround(glyph.u0 * static_cast<float>(atlas.width())));
            const int y = static_cast<int>(std::lround(glyph.v0 * static_cast<float>(atlas.height())));
            for (int row = 0; row < field->height; ++row)
                for (int column = 0; column < field->width; ++column)
                    ASSERT_EQ(atlas.pixels()[static_cast<std::size_t>((y + row) * atlas.width() + x + column)],
                              field->pixels[static_cast<std::size_t>(row * field->width + column)])
                        << "at " << column << ", " << row;
        }
    }
}

// Glyphs and kerning pairs are looked up once and kept: the kept answers are the font's own.
TEST_F(DejaVuTest, KerningAndGlyphsAreTheSameEveryTimeAndBeyondLatin) {
    const TrueTypeFont& face = *fonts.regular;
    const float kerned = face.Kerning(U'A', U'V', 30);
    EXPECT_LT(kerned, 0.0f);
    EXPECT_EQ(face.Kerning(U'A', U'V', 30), kerned);
    EXPECT_NEAR(face.Kerning(U'A', U'V', 60), 2.0f * kerned, 1e-4f);
    EXPECT_EQ(face.Kerning(U'V', U'V', 30), 0.0f);
    EXPECT_NEAR(face.LineWidth("AV", 30), face.Advance(U'A', 30) + kerned + face.Advance(U'V', 30), 1e-4f);
    EXPECT_TRUE(face.HasGlyph(U'\u2026'));  // past the code points looked up when the font loads
    EXPECT_FALSE(face.HasGlyph(U'\u4E00'));
}

TEST_F(DejaVuTest, RunGlyphsSitOnTheBaselineAndEndWhereTheMetricsSay) {
    const SdfGlyphAtlas atlas(fonts);
    const TrueTypeFontMetrics metrics(fonts.regular, fonts.bold);
    const float size = 24.0f;
    // A run box as the UI's layout gives it: as tall as the line.
    const UiRect box{100.0f, 50.0f, metrics.LineWidth("Hi there", size, false), metrics.LineHeight(size)};
    std::vector<GlyphQuad> quads;
    const float end = AppendRunGlyphs(atlas, "Hi there", false, size, box, quads);
    // Eight characters less one space.
    EXPECT_EQ(quads.size(), 7u);  // the space draws nothing
    EXPECT_NEAR(end, box.xMax(), 1e-3f);
    for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].min.x, quads[i - 1].min.x);

    // The box has y pointing up, so yMax is the top of the line and the baseline lies one ascent
    // below it.
    const float baseline = box.yMax() - fonts.regular->Ascent(size);
    // The atlas padding scales with the text: 4 pixels at 32 per em become 3 at size 24.
    const float padding = static_cast<float>(SdfGlyphAtlas::kPadding) / SdfGlyphAtlas::kBakeSize * size;
    // "H" stands on the baseline: its quad reaches one padding below it, and its top stays under the line's top.
    EXPECT_NEAR(quads[0].min.y, baseline - padding, 1.0f);
    // The quad includes the padding, which is taken off to compare the letter's own top.
    EXPECT_LT(quads[0].max.y - padding, box.yMax());
    // Texture coordinates run the right way up: the quad's top takes the bitmap's first row.
    EXPECT_LT(quads[0].uvMax.y, quads[0].uvMin.y);
}

}  // namespace
}  // namespace engine
