#pragma once
// Inline markup of UI texts, parsed into runs of one style each:
//   <color=red> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>   colour, nested
//   <b> ... </b>                                               bold
//   <size=N> ... </size>                                       font size in pixels, nested
// and line breaks ("\n"). Tag names are not case-sensitive; a colour value may be quoted. A tag
// that is not one of these, has a value that does not parse, or closes what was never opened is
// kept as text, so a stray "<" or "a < b > c" reads as written. A tag's colour is multiplied by
// the base colour's alpha, so fading a text fades its coloured runs too.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct TextRunStyle {
    Color color = Color::White();
    bool bold = false;
    float size = 14.0f;
};

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    float size = 14.0f;
    // Line number from 0; a run never holds a line break.
    std::size_t line = 0;

    bool operator==(const TextRun&) const = default;
};

struct ParsedText {
    std::vector<TextRun> runs;
    std::size_t lineCount = 1;
    // The text as shown: markup removed, line breaks kept.
    std::string plainText;
};

ParsedText ParseMarkup(std::string_view text, const TextRunStyle& base);
// The same shape for text shown exactly as written (no markup).
ParsedText ParsePlainText(std::string_view text, const TextRunStyle& base);
std::string StripMarkup(std::string_view text);

}  // namespace engine
