#pragma once
// Draws one camera's scene snapshot into the current framebuffer and viewport: opaque meshes lit
// by the sun, then see-through meshes far to near, then lines, particles and world texts blended
// over them.

#include <memory>

#include "engine/math/vector.h"
#include "engine/render/gl/gl_mesh_library.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/matrix4.h"
#include "engine/render/truetype_font_metrics.h"

namespace engine {
struct RenderScene;
class SdfGlyphAtlas;
}  // namespace engine

namespace engine::gl {

class ScenePainter {
public:
    // `atlas` may be null (no fonts): world texts are then left out.
    ScenePainter(const LitProgram& lit, const UnlitProgram& unlit, const MeshLibrary& meshes, UnlitBatch& batch,
                 const SdfGlyphAtlas* atlas, GLuint atlasTexture);

    void Draw(const RenderScene& scene, Vector2 viewportSize);

private:
    void DrawMeshes(const RenderScene& scene, const Matrix4& viewProjection);
    void GatherBlended(const RenderScene& scene, Vector2 viewportSize);

    const LitProgram* lit_;
    const UnlitProgram* unlit_;
    const MeshLibrary* meshes_;
    UnlitBatch* batch_;
    const SdfGlyphAtlas* atlas_;
    GLuint atlasTexture_;
    std::unique_ptr<TrueTypeFontMetrics> metrics_;
};

}  // namespace engine::gl
