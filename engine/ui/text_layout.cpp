/*
 * Measures parsed text and places its runs in a rectangle whose y axis points up. MeasureText and
 * PlaceText share MeasureLines, so the measured size and the placed lines agree.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

struct LineMetrics {
    float width = 0.0f;
    float largestSize = 0.0f;
    float height = 0.0f;
};

std::vector<LineMetrics> MeasureLines(const ParsedText& text, float baseSize, const FontMetrics& metrics) {
    std::vector<LineMetrics> lines(text.lineCount);
    for (const TextRun& run : text.runs) {
        // A run whose line lies outside lineCount is skipped, here and in PlaceText, so fewer runs
        // may be placed than were parsed.
        if (run.line >= lines.size()) continue;
        LineMetrics& line = lines[run.line];
        line.width += metrics.LineWidth(run.text, run.size, run.bold);
        line.largestSize = std::max(line.largestSize, run.size);
    }
    // The largest run sets the height of the whole line. A line without runs falls back to the
    // base size, so "a\n\nb" at size 10 is three lines of 12.
    for (LineMetrics& line : lines) line.height = metrics.LineHeight(line.largestSize > 0.0f ? line.largestSize : baseSize);
    return lines;
}

}  // namespace

Vector2 MeasureText(const ParsedText& text, float baseSize, const FontMetrics& metrics) {
    Vector2 size;
    for (const LineMetrics& line : MeasureLines(text, baseSize, metrics)) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

std::vector<PlacedRun> PlaceText(const ParsedText& text, float baseSize, const UiRect& area, TextAlignment alignment,
                                 const FontMetrics& metrics) {
    const std::vector<LineMetrics> lines = MeasureLines(text, baseSize, metrics);
    float blockHeight = 0.0f;
    for (const LineMetrics& line : lines) blockHeight += line.height;

    std::vector<float> lineTops(lines.size());
    // If the text is taller than the area the free height is negative: upper alignment then
    // overflows at the bottom, lower at the top, and middle at both.
    float top = area.yMax() - (area.height - blockHeight) * VerticalFactor(alignment);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lineTops[i] = top;
        top -= lines[i].height;
    }

    std::vector<PlacedRun> placed;
    placed.reserve(text.runs.size());
    // Each line has its own pen, the width already placed on it. Runs must therefore come in
    // reading order within a line.
    std::vector<float> pen(lines.size(), 0.0f);
    for (const TextRun& run : text.runs) {
        if (run.line >= lines.size()) continue;
        const LineMetrics& line = lines[run.line];
        const float left = area.x + (area.width - line.width) * HorizontalFactor(alignment);
        const float width = metrics.LineWidth(run.text, run.size, run.bold);
        // The box's y is its bottom edge, hence top minus height. Runs of different sizes on a
        // line all get the full line height.
        placed.push_back({run, UiRect{left + pen[run.line], lineTops[run.line] - line.height, width, line.height}});
        pen[run.line] += width;
    }
    return placed;
}

}  // namespace engine
