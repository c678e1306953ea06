/*
 * Opens SDL's video subsystem, a window and its OpenGL context, each owned by an object that
 * releases it. They have to be created in that order, because a context needs its window and a
 * window needs the subsystem. A failed step returns an empty result and leaves SDL's message in
 * `error`.
 */
#include "apps/desktop/sdl_window.h"

namespace apps {

std::optional<SdlVideo> SdlVideo::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return SdlVideo();
}

// A moved-from object has open_ false and does nothing here. Open depends on this: the temporary
// it moves into the optional is destroyed at once and must not shut SDL down.
SdlVideo::~SdlVideo() {
    // SDL_Quit rather than quitting video alone: it also releases what SDL opened along the way
    // (its D-Bus connection), and the program is done with SDL by then.
    if (open_) SDL_Quit();
}

WindowHandle CreateGameWindow(const char* title, int width, int height, bool visible, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    WindowHandle window(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (window == nullptr) error = SDL_GetError();
    return window;
}

std::optional<GlContext> GlContext::Create(SDL_Window& window, std::string& error) {
    SDL_GLContext context = SDL_GL_CreateContext(&window);
    if (context == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    if (SDL_GL_MakeCurrent(&window, context) != 0) {
        error = SDL_GetError();
        // No GlContext owns the context yet, so it has to be deleted by hand on this path.
        SDL_GL_DeleteContext(context);
        return std::nullopt;
    }
    return GlContext(context);
}

GlContext::~GlContext() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
}

}  // namespace apps
