#pragma once
// Fits a one-line label into a width: the font shrinks step by step down to a smallest size, and
// a text still too wide there is cut at a character boundary and ends in "...". Widths are in the
// label's own units (those of its rectangle), measured with the font metrics the UI draws with.

#include <string>

#include "engine/ui/text.h"

namespace Game01::Scripts::UI {

// Sets `text` on `label` at `fontSize`, then fits it into `width` no smaller than `smallestSize`.
// True when the whole text fits (perhaps smaller), false when it had to be cut.
bool SetFittedText(engine::Text& label, const std::string& text, float fontSize, float width, float smallestSize);

}  // namespace Game01::Scripts::UI
