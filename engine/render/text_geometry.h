#pragma once
// Glyph quads for text: a run placed by the UI's text layout (a box per run, as tall as its line)
// becomes one quad per visible glyph, on the line's baseline, in the box's units and orientation
// (y up). The same serves the UI in pixels and world texts in metres.

#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class SdfGlyphAtlas;

struct GlyphQuad {
    Vector2 min;  // bottom-left
    Vector2 max;  // top-right
    Vector2 uvMin;  // texture coordinates at the bottom-left corner
    Vector2 uvMax;  // ... and at the top-right one
};

// `lineBox` is the run's box from the layout: its top is the line's top and its height the
// line's height, from which the line's largest font size and so its baseline follow. Returns where
// the pen ends: the run's left edge plus its width as the UI's font metrics measure it.
float AppendRunGlyphs(const SdfGlyphAtlas& atlas, std::string_view text, bool bold, float size, const UiRect& lineBox,
                     std::vector<GlyphQuad>& out);

}  // namespace engine
