/*
 * Draws a frame snapshot in layers: the world scene, the UI commands in their order, then the
 * overlay. Creation loads GL and builds the shader programs before the state holding meshes, batch
 * and atlas texture is made, because those members call GL as they are constructed. The scene and
 * UI painters share that state, including one vertex batch, so a preview inside the UI has to
 * interrupt the UI pass, render to its own target and resume. The GL context must be current for
 * drawing, reading back and destruction alike.
 */
#include "engine/render/gl/gl_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "engine/kernel/log.h"
#include "engine/render/gl/gl_mesh_library.h"
#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/gl_scene_painter.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/gl_ui_painter.h"
#include "engine/render/sdf_glyph_atlas.h"

namespace engine {

namespace {

// A colour texture with a depth buffer, resized on demand, for the UI's preview cameras.
struct PreviewTarget {
    gl::Object framebuffer;
    gl::Object color;
    gl::Object depth;
    int width = 0;
    int height = 0;

    bool Ensure(int w, int h) {
        // The size must match exactly, not just be large enough, because the preview is rendered
        // over the whole texture and drawn as a whole image. On a mismatch, assigning the new
        // objects deletes the old ones.
        if (framebuffer && w == width && h == height) return true;
        framebuffer = gl::MakeFramebuffer();
        color = gl::MakeTexture();
        depth = gl::MakeRenderbuffer();
        glBindTexture(GL_TEXTURE_2D, color.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, and the default minifying filter expects mipmaps, without which the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id(), 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.id());
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        width = w;
        height = h;
        return complete;
    }
};

gl::Object UploadAtlas(const SdfGlyphAtlas& atlas) {
    gl::Object texture = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    // Atlas rows are one byte per pixel with no padding. Under GL's default alignment of 4, a
    // width of 30 would be read in steps of 32 bytes and the glyphs would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A one-pixel white texture stands in for the atlas when there are no fonts.
gl::Object WhitePixel() {
    gl::Object texture = gl::MakeTexture();
    const std::uint8_t white = 255;
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    return texture;
}

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString returns null on failure, which must not reach the std::string constructor.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string("?");
}

}  // namespace

// Everything that owns GL objects lives here, which keeps GL types out of the header.
struct GlRenderer::Impl {
    gl::LitProgram lit;
    gl::UnlitProgram unlit;
    gl::MeshLibrary meshes;
    gl::UnlitBatch batch;
    std::unique_ptr<SdfGlyphAtlas> atlas;
    gl::Object atlasTexture;
    PreviewTarget preview;
    int drawableWidth = 1280;
    int drawableHeight = 720;
    std::function<void()> overlay;
    GlFrameStats stats;
    MeshDrawOptions meshOptions;

    Impl(gl::LitProgram litProgram, gl::UnlitProgram unlitProgram, std::unique_ptr<SdfGlyphAtlas> glyphs)
        : lit(std::move(litProgram)), unlit(std::move(unlitProgram)), atlas(std::move(glyphs)) {
        // Reads the member, since the `glyphs` parameter has already been moved from.
        atlasTexture = atlas != nullptr ? UploadAtlas(*atlas) : WhitePixel();
    }

    void DrawPreview(const RenderScene& scene, const PreviewCommand& command, Vector2 screenSize, gl::UiPainter& ui) {
        const float sx = static_cast<float>(drawableWidth) / screenSize.x;
        const float sy = static_cast<float>(drawableHeight) / screenSize.y;
        const UiRect rect = command.rect.Normalized();
        // Converts UI units to framebuffer pixels. With a drawable of 2560 x 1440 and a UI screen
        // of 1280 x 720, a rectangle of 200 x 100 gets a target of 400 x 200. The lower bound of 1
        // keeps a sliver that rounds to 0 from asking for an empty texture.
        const int w = std::max(1, static_cast<int>(std::lround(rect.width * sx)));
        const int h = std::max(1, static_cast<int>(std::lround(rect.height * sy)));
        if (rect.width <= 0.0f || rect.height <= 0.0f || !preview.Ensure(w, h)) return;
        // Elements queued so far lie beneath the preview and sit in the batch the scene painter is
        // about to use, so they are drawn now, while the default framebuffer is still bound.
        ui.Flush();
        glBindFramebuffer(GL_FRAMEBUFFER, preview.framebuffer.id());
        glViewport(0, 0, w, h);
        const Color clear = command.clearColor;
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        // glClear obeys the depth mask, so with depth writes off the previous preview's depth
        // would survive and hide parts of this one.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl::ScenePainter(lit, unlit, meshes, batch, atlas.get(), atlasTexture.id(), meshOptions)
            .Draw(scene, {static_cast<float>(w), static_cast<float>(h)});
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableWidth, drawableHeight);
        // The scene pass used the same program and batch, so the UI pass is begun afresh before
        // the picture is placed. Later UI commands then go over it.
        ui.Begin(screenSize);
        ui.DrawImage(rect, command.alpha, preview.color.id());
        ++stats.previews;
    }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(std::optional<LoadedFonts> fonts, std::string& error) {
    std::unique_ptr<SdfGlyphAtlas> atlas;
    // A bold face alone bakes no atlas; the regular one is required.
    if (fonts && fonts->regular != nullptr) atlas = std::make_unique<SdfGlyphAtlas>(*fonts);
    return Create(std::move(atlas), error);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<SdfGlyphAtlas> atlas, std::string& error) {
    // Has GLEW load entry points even where its extension lookup does not report them, as happens
    // in core contexts.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // GLEW asks for extensions the old way, which a core context refuses once: clear that error.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (status != GLEW_OK) {
        error = std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(status));
        return nullptr;
    }
    if (!GLEW_VERSION_3_3) {
        error = "OpenGL 3.3 is not available (" + GlString(GL_VERSION) + ")";
        return nullptr;
    }
    auto lit = gl::BuildLitProgram(error);
    if (!lit) return nullptr;
    auto unlit = gl::BuildUnlitProgram(error);
    if (!unlit) return nullptr;
    // Missing fonts are not an error: the renderer is still created.
    if (atlas == nullptr) log::Warning("Render: no fonts, so no text is drawn");
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::make_unique<Impl>(std::move(*lit), std::move(*unlit), std::move(atlas))));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header merely
// declares.
GlRenderer::~GlRenderer() = default;

void GlRenderer::SetDrawableSize(int width, int height) {
    // An empty size, such as a minimised window may report, leaves the last usable one in place.
    if (width <= 0 || height <= 0) return;
    impl_->drawableWidth = width;
    impl_->drawableHeight = height;
}

void GlRenderer::SetOverlay(std::function<void()> overlay) { impl_->overlay = std::move(overlay); }

void GlRenderer::SetMeshDrawOptions(MeshDrawOptions options) { impl_->meshOptions = options; }

const GlFrameStats& GlRenderer::lastFrame() const { return impl_->stats; }
int GlRenderer::drawableWidth() const { return impl_->drawableWidth; }
int GlRenderer::drawableHeight() const { return impl_->drawableHeight; }

std::string GlRenderer::description() const {
    return GlString(GL_RENDERER) + ", OpenGL " + GlString(GL_VERSION);
}

void GlRenderer::Draw(const RenderFrame& frame) {
    Impl& d = *impl_;
    d.stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.drawableWidth, d.drawableHeight);
    const Color clear = frame.world ? frame.world->camera.clearColor : Color::Black();
    // The camera's clear alpha is ignored here so that the window's background stays opaque;
    // previews do use theirs.
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (frame.world) {
        gl::ScenePainter painter(d.lit, d.unlit, d.meshes, d.batch, d.atlas.get(), d.atlasTexture.id(), d.meshOptions);
        painter.Draw(*frame.world, {static_cast<float>(d.drawableWidth), static_cast<float>(d.drawableHeight)});
        // Counts the whole snapshot, while the next figures come from the painter after culling:
        // 100 meshes with 40 in view give 100 and 40.
        d.stats.meshes = static_cast<int>(frame.world->meshes.size());
        d.stats.meshesDrawn = painter.stats().meshesDrawn;
        d.stats.meshDrawCalls = painter.stats().drawCalls;
        d.stats.meshTriangles = painter.stats().triangles;
    }

    gl::UiPainter ui(d.unlit, d.batch, d.atlas.get(), d.atlasTexture.id());
    ui.Begin(frame.screenSize);
    std::size_t previewIndex = 0;
    for (const DrawCommand& command : frame.ui.commands) {
        if (const RectCommand* rect = command.rect()) ui.AddRect(*rect);
        else if (const TextCommand* text = command.text()) ui.AddText(*text);
        else if (const PreviewCommand* preview = command.preview()) {
            // Snapshots pair with preview commands by order, so the index advances even when a
            // preview is not drawn. If the first has an empty rectangle, the second command still
            // gets previews[1].
            if (previewIndex < frame.previews.size()) d.DrawPreview(frame.previews[previewIndex], *preview, frame.screenSize, ui);
            ++previewIndex;
        }
    }
    ui.Flush();
    d.stats.uiCommands = static_cast<int>(frame.ui.commands.size());
    // Unbinding keeps the overlay from changing a vertex array of this renderer by accident. The
    // overlay's own draws are not in the statistics.
    glBindVertexArray(0);
    glUseProgram(0);

    if (d.overlay) d.overlay();
}

void GlRenderer::Finish() const { glFinish(); }

std::vector<std::uint8_t> GlRenderer::ReadPixels() const {
    const int w = impl_->drawableWidth;
    const int h = impl_->drawableHeight;
    const auto rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer's contents are undefined after a swap, so pixels have to be read between
    // Draw and the swap.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first, so the rows are reversed: at a height of 720, output row 0
    // is copied from row 719. At a width of 1280 a row is 5120 bytes.
    for (int row = 0; row < h; ++row) {
        const auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - row) * rowBytes);
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes));
    }
    return topDown;
}

}  // namespace engine
