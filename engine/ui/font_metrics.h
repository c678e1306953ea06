#pragma once
// How wide and tall text is. Headless runs use fixed metrics so sizes are easy to predict; the
// desktop program plugs in the metrics of its real fonts.

#include <cstddef>
#include <string_view>

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // The width of one line of plain UTF-8 text, in the same units as `size`.
    virtual float LineWidth(std::string_view text, float size, bool bold) const = 0;
    // The distance from one line to the next.
    virtual float LineHeight(float size) const = 0;
};

// Every glyph is `glyphWidth` times the font size wide, bold or not, and every line
// `lineHeight` times the size tall.
class FixedFontMetrics final : public FontMetrics {
public:
    explicit FixedFontMetrics(float glyphWidth = 0.5f, float lineHeight = 1.2f)
        : glyphWidth_(glyphWidth), lineHeight_(lineHeight) {}

    float LineWidth(std::string_view text, float size, bool bold) const override;
    float LineHeight(float size) const override { return lineHeight_ * size; }

private:
    float glyphWidth_;
    float lineHeight_;
};

// Code points, not bytes: continuation bytes of UTF-8 sequences are not counted.
std::size_t CountGlyphs(std::string_view text);

}  // namespace engine
