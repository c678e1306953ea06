/*
 * Paints a finished render list into an ImGui draw list, in list order, so later commands cover
 * earlier ones. Each rectangle is flipped from y up to y down on the way, while gradient colours
 * are worked out beforehand in the list's own space.
 */
#include "engine/ui/imgui/imgui_render_list.h"

#include <imgui.h>

#include "engine/ui/render_list.h"

namespace engine {

namespace {

ImU32 ToImGui(Color color) { return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The gradient's colour at a point of the rectangle.
Color GradientAt(const CornerGradient& gradient, const UiRect& rect, Vector2 point) {
    // Both fractions run from the bottom-left corner because y points up here. With x 10 and width
    // 200, a point at x 60 gives u = 0.25. An empty side uses the middle, 0.5, which avoids
    // dividing by zero.
    const float u = rect.width > 0.0f ? (point.x - rect.x) / rect.width : 0.5f;
    const float v = rect.height > 0.0f ? (point.y - rect.y) / rect.height : 0.5f;
    const Color bottom = Color::Lerp(gradient.bottomLeft, gradient.bottomRight, u);
    const Color top = Color::Lerp(gradient.topLeft, gradient.topRight, u);
    return Color::Lerp(bottom, top, v);
}

struct Flip {
    float screenHeight;
    // The upper edge has the larger y in the list but the smaller one in ImGui. On a screen 1080
    // tall, a rectangle from y 100 to 150 runs from 930 down to 980.
    ImVec2 TopLeft(const UiRect& rect) const { return {rect.x, screenHeight - rect.yMax()}; }
    ImVec2 BottomRight(const UiRect& rect) const { return {rect.xMax(), screenHeight - rect.y}; }
};

}  // namespace

void DrawRenderList(const RenderList& list, ImDrawList& drawList, float screenHeight, ImFont* font) {
    const Flip flip{screenHeight};
    for (const DrawCommand& command : list.commands) {
        if (const RectCommand* rect = command.rect()) {
            const UiRect filled = rect->filledRect();
            drawList.AddRectFilled(flip.TopLeft(filled), flip.BottomRight(filled), ToImGui(rect->color));
        } else if (const TextCommand* text = command.text()) {
            for (const TextRunCommand& run : text->runs) {
                Color color = run.color;
                // The gradient spans the whole text rectangle, not the run, so runs in different
                // places get different tints on top of their own colour.
                if (text->gradient.has_value()) color = Multiply(color, GradientAt(*text->gradient, text->rect, run.box.center()));
                const ImVec2 at = flip.TopLeft(run.box);
                const char* begin = run.text.data();
                const char* end = begin + run.text.size();
                drawList.AddText(font, run.size, at, ToImGui(color), begin, end);
                if (run.bold) drawList.AddText(font, run.size, ImVec2(at.x + 1.0f, at.y), ToImGui(color), begin, end);
            }
        } else if (const PreviewCommand* preview = command.preview()) {
            Color clear = preview->clearColor;
            // Fading scales the clear colour's own alpha: 0.5 at half strength draws at 0.25.
            clear.a *= preview->alpha;
            drawList.AddRectFilled(flip.TopLeft(preview->rect), flip.BottomRight(preview->rect), ToImGui(clear));
        }
    }
}

}  // namespace engine
