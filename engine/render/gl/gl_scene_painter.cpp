#include "engine/render/gl/gl_scene_painter.h"

#include <algorithm>
#include <vector>

#include "engine/render/render_scene.h"
#include "engine/render/sdf_glyph_atlas.h"
#include "engine/render/text_geometry.h"
#include "engine/render/world_label_layout.h"
#include "engine/ui/text_layout.h"

namespace engine::gl {

namespace {

void SetMatrix(GLint location, const Matrix4& matrix) { glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data()); }

Vector3 PositionOf(const Matrix4& world) { return {world.At(0, 3), world.At(1, 3), world.At(2, 3)}; }

}  // namespace

ScenePainter::ScenePainter(const LitProgram& lit, const UnlitProgram& unlit, const MeshLibrary& meshes, UnlitBatch& batch,
                           const SdfGlyphAtlas* atlas, GLuint atlasTexture)
    : lit_(&lit), unlit_(&unlit), meshes_(&meshes), batch_(&batch), atlas_(atlas), atlasTexture_(atlasTexture) {
    if (atlas_ != nullptr) metrics_ = std::make_unique<TrueTypeFontMetrics>(atlas_->fonts().regular, atlas_->fonts().bold);
}

void ScenePainter::Draw(const RenderScene& scene, Vector2 viewportSize) {
    const Matrix4 viewProjection = scene.camera.ViewProjection(viewportSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our triangles wind clockwise seen from outside (see mesh_geometry.h).
    glFrontFace(GL_CW);
    DrawMeshes(scene, viewProjection);

    GatherBlended(scene, viewportSize);
    if (batch_->empty()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(unlit_->program.id());
    SetMatrix(unlit_->viewProjection, viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(unlit_->texture, 0);
    batch_->Flush();
    glDepthMask(GL_TRUE);
}

void ScenePainter::DrawMeshes(const RenderScene& scene, const Matrix4& viewProjection) {
    glUseProgram(lit_->program.id());
    SetMatrix(lit_->viewProjection, viewProjection);
    const SceneLight& light = scene.light;
    glUniform3f(lit_->lightDirection, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(lit_->lightColor, light.color.r * light.intensity, light.color.g * light.intensity, light.color.b * light.intensity);
    glUniform3f(lit_->ambient, light.ambient.r, light.ambient.g, light.ambient.b);

    std::vector<const MeshItem*> seeThrough;
    auto draw = [&](const MeshItem& mesh) {
        SetMatrix(lit_->model, mesh.world);
        SetMatrix(lit_->normalMatrix, mesh.normalMatrix);
        glUniform4f(lit_->color, mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
        meshes_->Draw(mesh.shape);
    };
    glDisable(GL_BLEND);
    for (const MeshItem& mesh : scene.meshes) {
        if (mesh.color.a <= 0.0f) continue;
        if (mesh.color.a < 1.0f) seeThrough.push_back(&mesh);
        else draw(mesh);
    }
    if (seeThrough.empty()) return;
    const Vector3 eye = scene.camera.position;
    std::sort(seeThrough.begin(), seeThrough.end(), [&](const MeshItem* a, const MeshItem* b) {
        return (PositionOf(a->world) - eye).SqrMagnitude() > (PositionOf(b->world) - eye).SqrMagnitude();
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshItem* mesh : seeThrough) draw(*mesh);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ScenePainter::GatherBlended(const RenderScene& scene, Vector2 viewportSize) {
    const CameraView& camera = scene.camera;
    const Vector3 right = camera.rotation * Vector3::Right();
    const Vector3 up = camera.rotation * Vector3::Up();

    for (const LineItem& line : scene.lines) {
        const float last = static_cast<float>(line.points.size() - 1);
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const Vector3 a = line.points[i];
            const Vector3 b = line.points[i + 1];
            Vector3 side = Vector3::Cross(b - a, camera.position - a).Normalized() * (line.width * 0.5f);
            if (side == Vector3::Zero()) side = right * (line.width * 0.5f);
            const Color ca = Color::Lerp(line.startColor, line.endColor, static_cast<float>(i) / last);
            const Color cb = Color::Lerp(line.startColor, line.endColor, static_cast<float>(i + 1) / last);
            batch_->AddQuad({a - side, a + side, b + side, b - side}, {Vector2{}, Vector2{}, Vector2{}, Vector2{}},
                            {ca, ca, cb, cb}, kModeSolid);
        }
    }

    for (const ParticleItem& particle : scene.particles) {
        const Vector3 r = right * (particle.size * 0.5f);
        const Vector3 u = up * (particle.size * 0.5f);
        const Vector3 p = particle.position;
        batch_->AddQuad({p - r - u, p - r + u, p + r + u, p + r - u}, particle.color, kModeSolid);
    }

    if (atlas_ == nullptr) return;
    std::vector<GlyphQuad> glyphs;
    std::vector<WorldTextItem> texts = scene.texts;
    LayOutWorldLabels(texts, camera, viewportSize, *metrics_);
    for (const WorldTextItem& text : texts) {
        const Vector3 textRight = (text.facesCamera ? right : text.rotation * Vector3::Right()) * text.scale;
        const Vector3 textUp = (text.facesCamera ? up : text.rotation * Vector3::Up()) * text.scale;
        auto place = [&](Vector2 local) { return text.position + textRight * local.x + textUp * local.y; };
        // Laid out around the anchor point, as the UI lays text out in a rectangle of no size.
        for (const PlacedRun& placed : PlaceText(text.text, text.size, UiRect{}, text.anchor, *metrics_)) {
            glyphs.clear();
            AppendRunGlyphs(*atlas_, placed.run.text, placed.run.bold, placed.run.size, placed.box, glyphs);
            const Color c = placed.run.color;
            for (const GlyphQuad& g : glyphs) {
                batch_->AddQuad({place(g.min), place({g.min.x, g.max.y}), place(g.max), place({g.max.x, g.min.y})},
                                {g.uvMin, Vector2{g.uvMin.x, g.uvMax.y}, g.uvMax, Vector2{g.uvMax.x, g.uvMin.y}}, {c, c, c, c},
                                kModeText);
            }
        }
    }
}

}  // namespace engine::gl
