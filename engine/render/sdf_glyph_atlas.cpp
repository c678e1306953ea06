/*
 * Bakes the glyphs of both faces into one image while the atlas is constructed, and answers
 * lookups from the finished tables afterwards. Bake collects the glyphs to draw, computes their
 * distance fields on several threads, gives each bitmap a place, and only then, with the height
 * known, copies the pixels and fills the tables. The list keeps its order and size through these
 * passes, so one index means the same glyph in all of them.
 */
#include "engine/render/sdf_glyph_atlas.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/render/truetype_font.h"

namespace engine {

namespace {

std::vector<char32_t> BakedCodepoints() {
    std::vector<char32_t> codepoints;
    for (char32_t c = 0x20; c <= 0x7E; ++c) codepoints.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) codepoints.push_back(c);
    // Ellipsis, bullet, euro, arrows, check and cross marks, a star, a heart, the replacement sign.
    for (const char32_t c : {0x2026u, 0x2022u, 0x20ACu, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2713u, 0x2717u, 0x2605u,
                             0x2665u, 0xFFFDu})
        codepoints.push_back(c);
    return codepoints;
}

constexpr std::size_t kMaxBakeWorkers = 8;

struct PendingGlyph {
    char32_t codepoint;
    bool bold;
    std::optional<GlyphBitmap> bitmap;
};

}  // namespace

SdfGlyphAtlas::SdfGlyphAtlas(LoadedFonts fonts) : fonts_(std::move(fonts)) {
    // Must happen before Bake, which reads both faces. The regular face has to be present; a
    // shared face is baked twice, once for each table.
    if (fonts_.bold == nullptr) fonts_.bold = fonts_.regular;
    Bake();
}

const TrueTypeFont& SdfGlyphAtlas::Face(bool bold) const { return bold ? *fonts_.bold : *fonts_.regular; }

bool SdfGlyphAtlas::HasGlyph(char32_t codepoint, bool bold) const {
    const GlyphTable& table = bold ? bold_ : regular_;
    return table.contains(codepoint);
}

// Tries the glyph, then the question mark, then an entry that draws nothing, so there is always
// something to return. The reference points into the atlas and must not outlive it.
const AtlasGlyph& SdfGlyphAtlas::Glyph(char32_t codepoint, bool bold) const {
    const GlyphTable& table = bold ? bold_ : regular_;
    if (auto it = table.find(codepoint); it != table.end()) return it->second;
    if (auto it = table.find(U'?'); it != table.end()) return it->second;
    return empty_;
}

void SdfGlyphAtlas::Bake() {
    std::vector<PendingGlyph> pending;
    for (const bool bold : {false, true}) {
        const TrueTypeFont& face = Face(bold);
        for (const char32_t codepoint : BakedCodepoints()) {
            // The space is kept even if the face lacks it; without an entry of its own it would be
            // looked up as a question mark.
            if (codepoint != U' ' && !face.HasGlyph(codepoint)) continue;
            pending.push_back({codepoint, bold, std::nullopt});
        }
    }
    // The distance fields are most of a start's work and independent of one another: each worker
    // takes every n-th glyph, so the atlas comes out the same whatever the number of workers.
    const auto bakeEvery = [&](std::size_t first, std::size_t stride) {
        // No two workers write the same element, and the vector does not grow meanwhile. With 3
        // workers, worker 1 fills glyphs 1, 4, 7 and so on.
        for (std::size_t i = first; i < pending.size(); i += stride)
            pending[i].bitmap = Face(pending[i].bold).DistanceField(pending[i].codepoint, kBakeSize, kPadding);
    };
    // hardware_concurrency may return 0 when the count is unknown; a stride of 0 would never end
    // the loop above.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxBakeWorkers);
    {
        // The calling thread does share 0 itself. A jthread joins when destroyed, so the end of
        // this block waits until all the bitmaps are there.
        std::vector<std::jthread> helpers;
        for (std::size_t w = 1; w < workers; ++w) helpers.emplace_back(bakeEvery, w, workers);
        bakeEvery(0, workers);
    }

    // Shelves left to right, top to bottom, one pixel apart so linear filtering never bleeds.
    struct Placement {
        int x = 0;
        int y = 0;
    };
    std::vector<Placement> placements(pending.size());
    int x = 1;
    int y = 1;
    int shelf = 0;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i].bitmap) continue;
        const GlyphBitmap& bitmap = *pending[i].bitmap;
        // Keeps a free column at the right edge. At a width of 1024, a bitmap 40 wide still fits
        // at x = 983, but at 984 it opens a new shelf below the tallest one of this shelf.
        if (x + bitmap.width + 1 > width_) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        placements[i] = {x, y};
        x += bitmap.width + 1;
        shelf = std::max(shelf, bitmap.height);
    }
    // Rounds up to a multiple of four, with a free row at the bottom: y = 100 and a shelf of 30
    // need 131 rows and get 132.
    height_ = (y + shelf + 1 + 3) / 4 * 4;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);

    const float toEm = 1.0f / kBakeSize;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const PendingGlyph& glyph = pending[i];
        AtlasGlyph entry;
        if (glyph.bitmap) {
            const GlyphBitmap& bitmap = *glyph.bitmap;
            const Placement at = placements[i];
            for (int row = 0; row < bitmap.height; ++row) {
                const auto source = bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
                std::copy(source, source + bitmap.width,
                          pixels_.begin() + static_cast<std::ptrdiff_t>(at.y + row) * width_ + at.x);
            }
            entry.left = static_cast<float>(bitmap.offsetX) * toEm;
            entry.right = static_cast<float>(bitmap.offsetX + bitmap.width) * toEm;
            // Bitmap offsets count downwards and the quad's y upwards, hence the minus signs. An
            // offsetY of -24 with a height of 32 gives a top of 0.75 and a bottom of -0.25 em.
            entry.top = static_cast<float>(-bitmap.offsetY) * toEm;
            entry.bottom = static_cast<float>(-bitmap.offsetY - bitmap.height) * toEm;
            entry.u0 = static_cast<float>(at.x) / static_cast<float>(width_);
            entry.u1 = static_cast<float>(at.x + bitmap.width) / static_cast<float>(width_);
            entry.v0 = static_cast<float>(at.y) / static_cast<float>(height_);
            entry.v1 = static_cast<float>(at.y + bitmap.height) / static_cast<float>(height_);
            entry.drawn = true;
        }
        (glyph.bold ? bold_ : regular_)[glyph.codepoint] = entry;
    }
}

}  // namespace engine
