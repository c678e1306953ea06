#pragma once
// One TrueType font file, read whole and kept in memory: its metrics at any size and its glyphs
// as signed-distance bitmaps, which stay sharp at every size they are drawn. Sizes are the
// height of the em in pixels (or any unit the caller keeps to).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // The bitmap's top-left corner from the pen on the baseline, in pixels, y down.
    int offsetX = 0;
    int offsetY = 0;
    std::vector<std::uint8_t> pixels;  // one byte a pixel, rows top to bottom
};

class TrueTypeFont {
public:
    // Nothing, with the reason in `error`, when the file cannot be read or is not a font.
    static std::unique_ptr<TrueTypeFont> Load(const std::filesystem::path& file, std::string& error);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    const std::filesystem::path& file() const { return file_; }

    float Ascent(float size) const;
    // Below the baseline: negative.
    float Descent(float size) const;
    // Baseline to baseline.
    float LineHeight(float size) const;
    bool HasGlyph(char32_t codepoint) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    // The width of a line of UTF-8 text: advances and kerning.
    float LineWidth(std::string_view text, float size) const;

    // The glyph's distance field at `size`: 128 on the outline, rising inwards, with `padding`
    // pixels of margin. Nothing for a glyph with no outline (a space).
    std::optional<GlyphBitmap> DistanceField(char32_t codepoint, float size, int padding) const;

private:
    struct Impl;
    TrueTypeFont(std::filesystem::path file, std::unique_ptr<Impl> impl);

    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
