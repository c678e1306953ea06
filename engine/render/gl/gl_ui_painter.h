#pragma once
// Draws the retained UI's render list in screen pixels (origin bottom-left, y up): rectangles cut
// to their fill, texts run by run in their colours with the corner gradient blended across the
// text's rectangle, and images (the UI's preview cameras) from a texture.

#include "engine/math/vector.h"
#include "engine/render/gl/gl_mesh_library.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/ui/render_list.h"

namespace engine {
class SdfGlyphAtlas;
}

namespace engine::gl {

class UiPainter {
public:
    // `atlas` may be null (no fonts): texts are then left out.
    UiPainter(const UnlitProgram& unlit, UnlitBatch& batch, const SdfGlyphAtlas* atlas, GLuint atlasTexture);

    // Sets the program and state for drawing over the screen.
    void Begin(Vector2 screenSize);
    void AddRect(const RectCommand& rect);
    void AddText(const TextCommand& text);
    // Draws what was gathered, then a texture in `rect` faded by `alpha`.
    void DrawImage(const UiRect& rect, float alpha, GLuint texture);
    // Draws what was gathered.
    void Flush();

private:
    const UnlitProgram* unlit_;
    UnlitBatch* batch_;
    const SdfGlyphAtlas* atlas_;
    GLuint atlasTexture_;
};

}  // namespace engine::gl
