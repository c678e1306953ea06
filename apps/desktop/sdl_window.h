#pragma once
// SDL with its video subsystem, a resizable window and its OpenGL 3.3 core context, each released
// in reverse order of creation.

#include <SDL.h>

#include <memory>
#include <utility>
#include <optional>
#include <string>

namespace apps {

class SdlVideo {
public:
    // Nothing, with SDL's reason in `error`, where there is no display.
    static std::optional<SdlVideo> Open(std::string& error);
    SdlVideo(SdlVideo&& other) noexcept : open_(std::exchange(other.open_, false)) {}
    SdlVideo& operator=(SdlVideo&&) = delete;
    SdlVideo(const SdlVideo&) = delete;
    ~SdlVideo();

private:
    SdlVideo() : open_(true) {}
    bool open_;
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;

class GlContext {
public:
    // Asks for OpenGL 3.3 core with a depth buffer and makes it current.
    static std::optional<GlContext> Create(SDL_Window& window, std::string& error);
    GlContext(GlContext&& other) noexcept : context_(std::exchange(other.context_, nullptr)) {}
    GlContext& operator=(GlContext&&) = delete;
    GlContext(const GlContext&) = delete;
    ~GlContext();

    SDL_GLContext get() const { return context_; }

private:
    explicit GlContext(SDL_GLContext context) : context_(context) {}
    SDL_GLContext context_;
};

// Sets the GL attributes first, so the window gets a matching pixel format.
WindowHandle CreateGameWindow(const char* title, int width, int height, bool visible, std::string& error);

}  // namespace apps
