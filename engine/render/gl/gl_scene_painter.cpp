/*
 * Turns a scene into GL draws in two stages that share one view-projection matrix. DrawMeshes
 * culls, sorts and uploads the meshes as a single instance buffer, then draws ranges of it.
 * GatherBlended builds camera-facing or rotated quads on the CPU into the shared batch, which Draw
 * flushes last with depth writes off. The meshes must come first, because the blended quads are
 * tested against the depth they leave behind.
 */
#include "engine/render/gl/gl_scene_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh_visibility.h"
#include "engine/render/render_scene.h"
#include "engine/render/sdf_glyph_atlas.h"
#include "engine/render/text_geometry.h"
#include "engine/render/world_label_layout.h"
#include "engine/ui/text_layout.h"

namespace engine::gl {

namespace {

// GL_FALSE means no transpose: Matrix4 already stores its columns the way GL reads them.
void SetMatrix(GLint location, const Matrix4& matrix) { glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data()); }

Vector3 PositionOf(const Matrix4& world) { return {world.At(0, 3), world.At(1, 3), world.At(2, 3)}; }

// A sphere about a world text's anchor that holds all of it, however it is aligned: no glyph
// advances more than an em, nor is a line taller than one and a half.
BoundingSphere TextBounds(const WorldTextItem& text) {
    // The largest run decides the em, so a text of size 1 with a run of size 2 is measured at 2.
    float em = text.size;
    for (const TextRun& run : text.text.runs) em = std::max(em, run.size);
    const auto characters = static_cast<float>(text.text.plainText.size());
    const auto lines = static_cast<float>(text.text.lineCount);
    // The absolute value keeps the radius positive for a mirrored text. With em 0.5, scale 1, ten
    // characters and two lines it is 0.5 * (10 + 3 + 1) = 7.
    return {text.position, std::abs(text.scale) * em * (characters + 1.5f * lines + 1.0f)};
}

}  // namespace

// Keeps pointers to the programs, library, batch and atlas, so they must outlive the painter.
ScenePainter::ScenePainter(const LitProgram& lit, const UnlitProgram& unlit, MeshLibrary& meshes, UnlitBatch& batch,
                           const SdfGlyphAtlas* atlas, GLuint atlasTexture, MeshDrawOptions options)
    : lit_(&lit),
      unlit_(&unlit),
      meshes_(&meshes),
      batch_(&batch),
      atlas_(atlas),
      atlasTexture_(atlasTexture),
      options_(options) {
    // metrics_ exists exactly when atlas_ does; GatherBlended relies on this and checks only
    // atlas_.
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
    DrawMeshes(scene, viewProjection, viewportSize);

    GatherBlended(scene, viewportSize);
    // An empty batch ends the frame here, with culling still on from the mesh stage.
    if (batch_->empty()) return;
    // Ribbons and rotated texts are flat and can be seen from either side, so culling would make
    // some of them vanish.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up: 0.5 over an opaque 1 gives
    // 0.5 + 0.5 * 1 = 1, where GL_SRC_ALPHA for both would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended quads are still hidden by nearer meshes, but do not hide one another.
    glDepthMask(GL_FALSE);
    glUseProgram(unlit_->program.id());
    SetMatrix(unlit_->viewProjection, viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(unlit_->texture, 0);
    batch_->Flush();
    // Depth writes come back on because glClear obeys the mask too. Culling stays off and blending
    // on; the next Draw enables culling, and DrawMeshes turns blending off before its opaque
    // draws.
    glDepthMask(GL_TRUE);
}

void ScenePainter::DrawMeshes(const RenderScene& scene, const Matrix4& viewProjection, Vector2 viewportSize) {
    glUseProgram(lit_->program.id());
    SetMatrix(lit_->viewProjection, viewProjection);
    const SceneLight& light = scene.light;
    glUniform3f(lit_->lightDirection, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(lit_->lightColor, light.color.r * light.intensity, light.color.g * light.intensity, light.color.b * light.intensity);
    glUniform3f(lit_->ambient, light.ambient.r, light.ambient.g, light.ambient.b);

    // Only what the camera's view volume holds is drawn, each round shape no finer than its size
    // on screen needs.
    struct Visible {
        // Points into scene.meshes, which stays unchanged for the length of the call.
        const MeshItem* mesh;
        int detail;
        float distance;  // squared, from the eye to the mesh's centre
    };
    const ViewFrustum frustum(viewProjection);
    const Vector3 eye = scene.camera.position;
    std::vector<Visible> opaque;
    std::vector<Visible> seeThrough;
    for (const MeshItem& mesh : scene.meshes) {
        // Fully transparent meshes are skipped before the view test and do not count as culled.
        if (mesh.color.a <= 0.0f) continue;
        if (options_.cullOutsideView && !frustum.Intersects(BoundsOf(mesh.shape, mesh.world))) {
            ++stats_.meshesCulled;
            continue;
        }
        const int detail = options_.levelsOfDetail ? DetailFor(mesh.shape, mesh.world, scene.camera, viewportSize.y) : 0;
        // The squared distance sorts the same way as the distance and saves a square root.
        const Visible visible{&mesh, detail, (PositionOf(mesh.world) - eye).SqrMagnitude()};
        (mesh.color.a < 1.0f ? seeThrough : opaque).push_back(visible);
    }
    // Opaque meshes by kind, so that each kind is one draw, and near to far within it, so that the
    // depth test spares the shading of what nearer ones hide.
    if (options_.instancing)
        std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) {
            // Shape, then level, then distance: a far box still comes before a near sphere if Box
            // is the lower enum value, which keeps each kind contiguous for drawRuns.
            if (a.mesh->shape != b.mesh->shape) return a.mesh->shape < b.mesh->shape;
            if (a.detail != b.detail) return a.detail < b.detail;
            return a.distance < b.distance;
        });
    // See-through meshes far to near, blended over what is behind them.
    std::sort(seeThrough.begin(), seeThrough.end(), [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

    // One buffer holds both lists, opaque first, so see-through mesh j is instance opaque.size() +
    // j. The order here must match the sorted lists, since drawRuns addresses instances by list
    // position.
    std::vector<MeshInstance> instances;
    instances.reserve(opaque.size() + seeThrough.size());
    for (const std::vector<Visible>* list : {&opaque, &seeThrough}) {
        for (const Visible& visible : *list) {
            const MeshItem& mesh = *visible.mesh;
            MeshInstance& instance = instances.emplace_back();
            instance.model = mesh.world.m;
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    instance.normalMatrix[static_cast<std::size_t>(column * 3 + row)] = mesh.normalMatrix.At(row, column);
            instance.color = {mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a};
        }
    }
    if (instances.empty()) return;
    meshes_->UploadInstances(instances);

    // Draws runs of neighbours of one shape and level as one instanced draw each.
    auto drawRuns = [&](const std::vector<Visible>& list, std::size_t firstInstance) {
        // The loop has no step of its own; begin jumps to the end of each run.
        for (std::size_t begin = 0; begin < list.size();) {
            const MeshShape shape = list[begin].mesh->shape;
            const int detail = list[begin].detail;
            std::size_t end = begin + 1;
            // With instancing off, end stays at begin + 1 and each mesh is its own draw. With it
            // on, Box, Box, Sphere at one level gives the runs [0, 2) and [2, 3). See-through
            // meshes merge only where they are already neighbours, so their far-to-near order
            // holds.
            while (options_.instancing && end < list.size() && list[end].mesh->shape == shape && list[end].detail == detail)
                ++end;
            meshes_->DrawInstances(shape, detail, firstInstance + begin, end - begin);
            ++stats_.drawCalls;
            stats_.triangles += meshes_->TriangleCount(shape, detail) * static_cast<int>(end - begin);
            begin = end;
        }
    };
    glDisable(GL_BLEND);
    drawRuns(opaque, 0);
    stats_.meshesDrawn = static_cast<int>(instances.size());
    if (seeThrough.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawRuns(seeThrough, opaque.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Only fills the batch and draws nothing. Lines and particles go in as the scene lists them,
// without sorting by distance.
void ScenePainter::GatherBlended(const RenderScene& scene, Vector2 viewportSize) {
    const CameraView& camera = scene.camera;
    const Vector3 right = camera.rotation * Vector3::Right();
    const Vector3 up = camera.rotation * Vector3::Up();

    for (const LineItem& line : scene.lines) {
        // Turns a point's index into its place along the gradient: three points give 0, 0.5 and 1.
        // A single point makes this 0, but the loop then never divides by it.
        const float last = static_cast<float>(line.points.size() - 1);
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const Vector3 a = line.points[i];
            const Vector3 b = line.points[i + 1];
            // Perpendicular to both the segment and the line of sight, so the ribbon shows its
            // full width to the eye, half on each side.
            Vector3 side = Vector3::Cross(b - a, camera.position - a).Normalized() * (line.width * 0.5f);
            // A segment that points straight at the eye, or has no length, gives no perpendicular;
            // the camera's right stands in.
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
    // The layout works on a copy, so the snapshot's own texts stay as they were. It runs before
    // the view test, which must see the texts as the layout leaves them.
    std::vector<WorldTextItem> texts = scene.texts;
    LayOutWorldLabels(texts, camera, viewportSize, *metrics_, scene.labelKeepOut);
    const ViewFrustum frustum(camera.ViewProjection(viewportSize));
    for (const WorldTextItem& text : texts) {
        // Laid out only when some of it can be in view (the figures' tags behind the camera are not).
        if (!frustum.Intersects(TextBounds(text))) continue;
        // Scale is folded into the axes, so place() maps a glyph corner from text units to the
        // world in one step.
        const Vector3 textRight = (text.facesCamera ? right : text.rotation * Vector3::Right()) * text.scale;
        const Vector3 textUp = (text.facesCamera ? up : text.rotation * Vector3::Up()) * text.scale;
        auto place = [&](Vector2 local) { return text.position + textRight * local.x + textUp * local.y; };
        // Laid out around the anchor point, as the UI lays text out in a rectangle of no size.
        for (const PlacedRun& placed : PlaceText(text.text, text.size, UiRect{}, text.anchor, *metrics_)) {
            // AppendRunGlyphs adds to the vector, so without this the previous run's glyphs would
            // be drawn again in this run's colour.
            glyphs.clear();
            AppendRunGlyphs(*atlas_, placed.run.text, placed.run.bold, placed.run.size, placed.box, glyphs);
            const Color c = placed.run.color;
            for (const GlyphQuad& g : glyphs) {
                // Corners go min, top left, max, bottom right, and the texture coordinates below
                // follow the same order; changing only one would twist the glyph.
                batch_->AddQuad({place(g.min), place({g.min.x, g.max.y}), place(g.max), place({g.max.x, g.min.y})},
                                {g.uvMin, Vector2{g.uvMin.x, g.uvMax.y}, g.uvMax, Vector2{g.uvMax.x, g.uvMin.y}}, {c, c, c, c},
                                kModeText);
            }
        }
    }
}

}  // namespace engine::gl
