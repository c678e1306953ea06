#include "engine/render/text_geometry.h"

#include "engine/render/sdf_glyph_atlas.h"
#include "engine/render/truetype_font.h"
#include "engine/render/utf8.h"

namespace engine {

float AppendRunGlyphs(const SdfGlyphAtlas& atlas, std::string_view text, bool bold, float size, const UiRect& lineBox,
                     std::vector<GlyphQuad>& out) {
    const TrueTypeFont& face = atlas.Face(bold);
    // Line heights grow with the size, so the line's largest size is its height over the height of a size of 1.
    const float unitLine = atlas.Face(false).LineHeight(1.0f);
    const float lineSize = unitLine > 0.0f ? lineBox.height / unitLine : size;
    const float baseline = lineBox.yMax() - atlas.Face(false).Ascent(lineSize);
    float pen = lineBox.x;
    char32_t previous = 0;
    for (const char32_t codepoint : DecodeUtf8(text)) {
        if (previous != 0) pen += face.Kerning(previous, codepoint, size);
        const AtlasGlyph& glyph = atlas.Glyph(codepoint, bold);
        if (glyph.drawn) {
            out.push_back({{pen + glyph.left * size, baseline + glyph.bottom * size},
                           {pen + glyph.right * size, baseline + glyph.top * size},
                           {glyph.u0, glyph.v1},
                           {glyph.u1, glyph.v0}});
        }
        // The font's own advance, as the UI's metrics measured it, even where "?" stands in.
        pen += face.Advance(codepoint, size);
        previous = codepoint;
    }
    return pen;
}

}  // namespace engine
