/*
 * Measures a line of text without a real font, as glyph count times a fixed advance times the
 * size: ten glyphs at width 0.5 and size 14 give 70.
 */
#include "engine/ui/font_metrics.h"

namespace engine {

std::size_t CountGlyphs(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    return count;
}

float FixedFontMetrics::LineWidth(std::string_view text, float size, bool /*bold*/) const {
    return static_cast<float>(CountGlyphs(text)) * glyphWidth_ * size;
}

}  // namespace engine
