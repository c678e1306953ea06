/*
 * Loads a font file into memory and answers metric queries by scaling stb_truetype's integer font
 * units to the caller's size. Load fills an Impl completely before a TrueTypeFont takes it over,
 * so the queries can assume a parsed font. They all go through GlyphOf to find a glyph and Scale
 * to convert units. After loading, only the kerning cache changes, and a mutex guards it.
 */
#include "engine/render/truetype_font.h"

#include <stb_truetype.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "engine/render/utf8.h"

namespace engine {

// Text is laid out every frame, and the font's own tables are slow to search: the glyphs of the
// first code points are looked up once when the font loads, and kerning pairs once each.
constexpr char32_t kIndexedCodepoints = 0x300;  // Latin-1 and Latin Extended

struct TrueTypeFont::Impl {
    // Must live as long as `info`, which keeps a pointer into this buffer instead of a copy.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float unitsPerEm = 1.0f;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    std::array<int, kIndexedCodepoints> glyphIndex{};
    // Kerning in font units by pair of glyphs; guarded, since text may be measured on any thread.
    mutable std::mutex kerningLock;
    mutable std::unordered_map<std::uint64_t, int> kerning;

    // With 2048 units per em, size 16 gives 1/128, so an advance of 1024 units becomes 8.
    float Scale(float size) const { return size / unitsPerEm; }
    // Glyph 0 means the font lacks the code point; HasGlyph relies on that.
    int GlyphOf(char32_t codepoint) const {
        if (codepoint < kIndexedCodepoints) return glyphIndex[codepoint];
        return stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    }
    int KerningOf(int left, int right) const {
        // Left fills the high 32 bits and right the low ones, so (1, 2) and (2, 1) get separate
        // entries.
        const std::uint64_t key =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32 | static_cast<std::uint32_t>(right);
        const std::lock_guard lock(kerningLock);
        auto it = kerning.find(key);
        // Pairs without kerning are stored too, as 0, so they are not searched for again.
        if (it == kerning.end()) it = kerning.emplace(key, stbtt_GetGlyphKernAdvance(&info, left, right)).first;
        return it->second;
    }
};

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_unique<Impl>();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // An empty file or a failed tellg (-1) leaves no bytes, which ends in the "not a TrueType
    // font" error below.
    impl->bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    if (!in.read(reinterpret_cast<char*>(impl->bytes.data()), static_cast<std::streamsize>(impl->bytes.size()))) impl->bytes.clear();
    const int offset = impl->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&impl->info, impl->bytes.data(), offset) == 0) {
        error = file.string() + " is not a TrueType font";
        return nullptr;
    }
    // The em in font units: the scale that maps one em to one pixel.
    const float emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    impl->unitsPerEm = emScale > 0.0f ? 1.0f / emScale : 2048.0f;
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    for (char32_t c = 0; c < kIndexedCodepoints; ++c)
        impl->glyphIndex[c] = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(c));
    return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(file, std::move(impl)));
}

TrueTypeFont::TrueTypeFont(std::filesystem::path file, std::unique_ptr<Impl> impl)
    : file_(std::move(file)), impl_(std::move(impl)) {}

TrueTypeFont::~TrueTypeFont() = default;

float TrueTypeFont::Ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->Scale(size); }
float TrueTypeFont::Descent(float size) const { return static_cast<float>(impl_->descent) * impl_->Scale(size); }
float TrueTypeFont::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds the depth below the baseline: 1900 - (-500) + 0
    // gives 2400 units.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(size);
}

bool TrueTypeFont::HasGlyph(char32_t codepoint) const { return impl_->GlyphOf(codepoint) != 0; }

float TrueTypeFont::Advance(char32_t codepoint, float size) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, impl_->GlyphOf(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * impl_->Scale(size);
}

float TrueTypeFont::Kerning(char32_t left, char32_t right, float size) const {
    return static_cast<float>(impl_->KerningOf(impl_->GlyphOf(left), impl_->GlyphOf(right))) * impl_->Scale(size);
}

float TrueTypeFont::LineWidth(std::string_view text, float size) const {
    float width = 0.0f;
    char32_t previous = 0;
    for (const char32_t codepoint : DecodeUtf8(text)) {
        // Kerning goes in before the advance, from the second code point on, in the same order as
        // AppendRunGlyphs moves its pen, so measured and drawn widths agree.
        if (previous != 0) width += Kerning(previous, codepoint, size);
        width += Advance(codepoint, size);
        previous = codepoint;
    }
    return width;
}

std::optional<GlyphBitmap> TrueTypeFont::DistanceField(char32_t codepoint, float size, int padding) const {
    constexpr unsigned char kOnEdge = 128;
    GlyphBitmap glyph;
    // The value drops by this much per pixel outside the outline: padding 4 gives 32, reaching 0
    // exactly at the margin's edge. Padding of 0 or less divides by 1.
    const float pixelDistanceScale = static_cast<float>(kOnEdge) / static_cast<float>(padding > 0 ? padding : 1);
    unsigned char* data = stbtt_GetGlyphSDF(&impl_->info, impl_->Scale(size), impl_->GlyphOf(codepoint), padding, kOnEdge,
                                            pixelDistanceScale, &glyph.width, &glyph.height, &glyph.offsetX, &glyph.offsetY);
    if (data == nullptr) return std::nullopt;
    // The pixels are copied because stb allocated `data`, which must be released with its own
    // function.
    glyph.pixels.assign(data, data + static_cast<std::ptrdiff_t>(glyph.width) * glyph.height);
    stbtt_FreeSDF(data, nullptr);
    return glyph;
}

}  // namespace engine
