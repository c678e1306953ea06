#pragma once
// The glyphs the renderer draws, baked once as signed-distance fields into one single-channel
// image: printable ASCII, Latin-1 and a few symbols, for the regular and the bold face. A glyph
// that was not baked draws as "?".

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/font_files.h"

namespace engine {

class TrueTypeFont;

struct AtlasGlyph {
    // The quad around the glyph from the pen on the baseline, in ems, y up.
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    // Texture coordinates; v counts from the image's first row.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // False for glyphs with no outline (spaces): they only advance the pen.
    bool drawn = false;
};

class SdfGlyphAtlas {
public:
    static constexpr float kBakeSize = 32.0f;  // pixels per em when baking
    static constexpr int kPadding = 4;         // pixels of distance field around each glyph

    explicit SdfGlyphAtlas(LoadedFonts fonts);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    const LoadedFonts& fonts() const { return fonts_; }
    const TrueTypeFont& Face(bool bold) const;
    const AtlasGlyph& Glyph(char32_t codepoint, bool bold) const;
    bool HasGlyph(char32_t codepoint, bool bold) const;

private:
    using GlyphTable = std::unordered_map<char32_t, AtlasGlyph>;
    void Bake();

    LoadedFonts fonts_;
    GlyphTable regular_;
    GlyphTable bold_;
    AtlasGlyph empty_;
    int width_ = 1024;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
