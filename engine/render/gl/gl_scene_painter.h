#pragma once
// Draws one camera's scene snapshot into the current framebuffer and viewport: the opaque meshes
// the camera's view holds, lit by the sun, one instanced draw per shape and level of detail, then
// see-through meshes far to near, then lines, particles and world texts blended over them.

#include <memory>

#include "engine/math/vector.h"
#include "engine/render/gl/gl_mesh_library.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/matrix4.h"
#include "engine/render/truetype_font_metrics.h"

namespace engine {
struct RenderScene;
class SdfGlyphAtlas;
}  // namespace engine

namespace engine::gl {

// What one scene's meshes cost the driver.
struct SceneDrawStats {
    int meshesDrawn = 0;
    int meshesCulled = 0;  // outside the camera's view
    int drawCalls = 0;
    int triangles = 0;
};

class ScenePainter {
public:
    // `atlas` may be null (no fonts): world texts are then left out.
    ScenePainter(const LitProgram& lit, const UnlitProgram& unlit, MeshLibrary& meshes, UnlitBatch& batch,
                 const SdfGlyphAtlas* atlas, GLuint atlasTexture, MeshDrawOptions options = {});

    void Draw(const RenderScene& scene, Vector2 viewportSize);
    const SceneDrawStats& stats() const { return stats_; }

private:
    void DrawMeshes(const RenderScene& scene, const Matrix4& viewProjection, Vector2 viewportSize);
    void GatherBlended(const RenderScene& scene, Vector2 viewportSize);

    const LitProgram* lit_;
    const UnlitProgram* unlit_;
    MeshLibrary* meshes_;
    UnlitBatch* batch_;
    const SdfGlyphAtlas* atlas_;
    GLuint atlasTexture_;
    std::unique_ptr<TrueTypeFontMetrics> metrics_;
    MeshDrawOptions options_;
    SceneDrawStats stats_;
};

}  // namespace engine::gl
