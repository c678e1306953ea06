#pragma once
// The OpenGL 3.3 core backend of the render module. It draws each frame's snapshot into the
// current context's default framebuffer: the main camera's scene, then the UI over it (each
// preview camera's scene rendered into a texture and drawn in its element's place), then an
// overlay the program supplies (the immediate-mode UI). No GL type appears here: the desktop
// program only creates it, sizes it and reads pixels back.
//
//   std::string error;
//   auto renderer = GlRenderer::Create(fonts, error);   // with a current GL 3.3 context
//
// The glyph atlas needs no GL context: a program can bake it while the driver starts and hand it
// over (`Create(std::move(atlas), error)`).
//   render.SetBackend(std::move(renderer));

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/font_files.h"
#include "engine/render/render_module.h"

namespace engine {

class SdfGlyphAtlas;

struct GlFrameStats {
    int meshes = 0;       // in the main camera's snapshot
    int meshesDrawn = 0;  // of those, inside its view
    int meshDrawCalls = 0;
    int meshTriangles = 0;
    int previews = 0;
    int uiCommands = 0;
};

// How meshes are drawn; everything on is the normal way. The benchmark turns them off one by one
// to measure what each spares.
struct MeshDrawOptions {
    bool cullOutsideView = true;  // leave out meshes wholly outside the camera's view
    bool levelsOfDetail = true;   // round shapes no finer than their size on screen needs
    bool instancing = true;       // one draw per shape and level, near to far; else one per mesh in scene order
};

class GlRenderer final : public RenderBackend {
public:
    // Loads the GL entry points, builds shaders, uploads shapes and bakes the font atlas. Without
    // fonts no text is drawn. Nothing, with the reason in `error`, when the context cannot do it.
    static std::unique_ptr<GlRenderer> Create(std::optional<LoadedFonts> fonts, std::string& error);
    // The same with the atlas baked already; null draws no text.
    static std::unique_ptr<GlRenderer> Create(std::unique_ptr<SdfGlyphAtlas> atlas, std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The framebuffer in pixels; the UI's screen size maps onto it.
    void SetDrawableSize(int width, int height);
    // Called after the UI, with the default framebuffer bound and the full viewport.
    void SetOverlay(std::function<void()> overlay);
    void SetMeshDrawOptions(MeshDrawOptions options);

    void Draw(const RenderFrame& frame) override;
    // Waits until everything drawn so far is in the framebuffer.
    void Finish() const;
    const GlFrameStats& lastFrame() const;

    // The back buffer as drawn: RGBA, rows from the top of the picture down.
    std::vector<std::uint8_t> ReadPixels() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // "Mesa llvmpipe ...", for the program's start-up line.
    std::string description() const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
