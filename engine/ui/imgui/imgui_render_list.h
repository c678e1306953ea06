#pragma once
// Draws the retained UI's render list with Dear ImGui, for the desktop program until it has a
// renderer of its own: images as tinted rectangles cut to their fill (sprites by id are not
// looked up), texts as runs in their colours (a gradient tints each run by the colour at its
// centre; bold is drawn twice, a pixel apart), previews as their clear colour.

struct ImDrawList;
struct ImFont;

namespace engine {

struct RenderList;

// The render list has y up; ImGui has y down, over a screen `screenHeight` pixels tall. Without a
// font, the draw list's current font is used.
void DrawRenderList(const RenderList& list, ImDrawList& drawList, float screenHeight, ImFont* font = nullptr);

}  // namespace engine
