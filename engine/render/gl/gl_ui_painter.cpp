/*
 * Turns UI commands into quads in pixels and gathers them in a batch for the unlit program. Begin
 * sets the state and projection that the flushes rely on, so it comes first; AddRect and AddText
 * then only gather, while Flush and DrawImage send the quads out. Depth testing is off, so the
 * order of calls decides what covers what.
 */
#include "engine/render/gl/gl_ui_painter.h"

#include <vector>

#include "engine/render/matrix4.h"
#include "engine/render/sdf_glyph_atlas.h"
#include "engine/render/text_geometry.h"

namespace engine::gl {

namespace {

// The run's colour tinted by the gradient. Both alphas already carry the canvas groups' fade, so
// the smaller one is kept rather than the product, which would fade twice.
Color Tinted(Color run, Color gradient) {
    // With both alphas at 0.5 this keeps 0.5, where a product would give 0.25.
    return {run.r * gradient.r, run.g * gradient.g, run.b * gradient.b, run.a < gradient.a ? run.a : gradient.a};
}

// Blends along the bottom and top edges by u, then between the two by v. For a rectangle at x 10
// with width 200, a point at x 60 has u = 0.25. A side without length uses the middle, which also
// avoids dividing by zero.
Color GradientAt(const CornerGradient& gradient, const UiRect& rect, Vector2 point) {
    const float u = rect.width > 0.0f ? (point.x - rect.x) / rect.width : 0.5f;
    const float v = rect.height > 0.0f ? (point.y - rect.y) / rect.height : 0.5f;
    const Color bottom = Color::Lerp(gradient.bottomLeft, gradient.bottomRight, u);
    const Color top = Color::Lerp(gradient.topLeft, gradient.topRight, u);
    return Color::Lerp(bottom, top, v);
}

// Bottom-left, top-left, top-right, bottom-right; the UVs in DrawImage are listed in the same
// order.
std::array<Vector3, 4> Corners(const UiRect& r) {
    return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.y, 0.0f}};
}

}  // namespace

UiPainter::UiPainter(const UnlitProgram& unlit, UnlitBatch& batch, const SdfGlyphAtlas* atlas, GLuint atlasTexture)
    : unlit_(&unlit), batch_(&batch), atlas_(atlas), atlasTexture_(atlasTexture) {}

void UiPainter::Begin(Vector2 screenSize) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(unlit_->program.id());
    const Matrix4 projection = Matrix4::Orthographic(0.0f, screenSize.x, 0.0f, screenSize.y);
    glUniformMatrix4fv(unlit_->viewProjection, 1, GL_FALSE, projection.data());
    // A sampler takes the number of a texture unit, not a texture's name.
    glUniform1i(unlit_->texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
}

void UiPainter::AddRect(const RectCommand& rect) {
    if (rect.color.a <= 0.0f || rect.fillAmount <= 0.0f) return;
    batch_->AddQuad(Corners(rect.filledRect().Normalized()), rect.color, kModeSolid);
}

void UiPainter::AddText(const TextCommand& text) {
    if (atlas_ == nullptr) return;
    std::vector<GlyphQuad> glyphs;
    for (const TextRunCommand& run : text.runs) {
        if (run.color.a <= 0.0f) continue;
        glyphs.clear();
        AppendRunGlyphs(*atlas_, run.text, run.bold, run.size, run.box, glyphs);
        for (const GlyphQuad& g : glyphs) {
            const std::array<Vector3, 4> corners{Vector3{g.min.x, g.min.y, 0.0f}, Vector3{g.min.x, g.max.y, 0.0f},
                                                 Vector3{g.max.x, g.max.y, 0.0f}, Vector3{g.max.x, g.min.y, 0.0f}};
            std::array<Color, 4> colors{run.color, run.color, run.color, run.color};
            // Each corner is coloured by its place in the whole text's rectangle, so the gradient
            // runs on across glyphs and runs instead of starting again at each one.
            if (text.gradient.has_value())
                for (std::size_t i = 0; i < 4; ++i)
                    colors[i] = Tinted(run.color, GradientAt(*text.gradient, text.rect, {corners[i].x, corners[i].y}));
            batch_->AddQuad(corners, {g.uvMin, Vector2{g.uvMin.x, g.uvMax.y}, g.uvMax, Vector2{g.uvMax.x, g.uvMin.y}}, colors,
                            kModeText);
        }
    }
}

void UiPainter::DrawImage(const UiRect& rect, float alpha, GLuint texture) {
    // Glyphs gathered so far need the atlas, so they must be drawn before another texture is
    // bound.
    Flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    // The shader multiplies texel by tint: white keeps the image's colours, and only its alpha is
    // scaled.
    const Color tint{1.0f, 1.0f, 1.0f, alpha};
    batch_->AddQuad(Corners(rect.Normalized()), {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}},
                    {tint, tint, tint, tint}, kModeImage);
    batch_->Flush();
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
}

void UiPainter::Flush() { batch_->Flush(); }

}  // namespace engine::gl
