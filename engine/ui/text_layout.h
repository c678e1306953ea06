#pragma once
// Lines of parsed text measured and placed in a rectangle. No wrapping: a line is as wide as its
// runs; the block is as wide as its widest line and as tall as its lines together. A line's height
// comes from its largest font size (the text's own size for an empty line).

#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/text_markup.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct PlacedRun {
    TextRun run;
    // The run's box in the same units and orientation as the area given (y up).
    UiRect box;
};

Vector2 MeasureText(const ParsedText& text, float baseSize, const FontMetrics& metrics);
std::vector<PlacedRun> PlaceText(const ParsedText& text, float baseSize, const UiRect& area, TextAlignment alignment,
                                 const FontMetrics& metrics);

}  // namespace engine
