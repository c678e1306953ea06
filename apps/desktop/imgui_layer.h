#pragma once
// Dear ImGui for the desktop program: its context with DejaVu Sans loaded, its SDL2 platform
// backend (input, display size, time) and its OpenGL 3 renderer. The UI module's immediate-mode
// port runs the ImGui frame inside Engine::Step; this layer prepares each frame before the step
// and draws the result after the retained UI.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>

struct ImGuiContext;
struct ImFont;

namespace apps {

class ImGuiLayer {
public:
    // Needs the window's GL context to be current. The fonts are optional.
    ImGuiLayer(SDL_Window& window, SDL_GLContext context, const std::optional<std::filesystem::path>& regularFont,
               const std::optional<std::filesystem::path>& boldFont);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    ImGuiContext& context() const { return *context_; }
    ImFont* regularFont() const { return regular_; }
    ImFont* boldFont() const { return bold_; }

    // Also follows the mouse as the event queue reports it (see PrepareFrame).
    void ProcessEvent(const SDL_Event& event);
    // Whether ImGui's widgets want the mouse or keyboard, so the game should not have them.
    bool wantsMouse() const;
    bool wantsKeyboard() const;
    // Before Engine::Step: the platform's half of a new ImGui frame. The mouse's place and buttons
    // are taken from the events, like the game's own input, rather than from the pointer's state
    // on the screen: the two agree for a real mouse, and synthetic events (scenarios) reach the
    // console too.
    void PrepareFrame();
    // After the retained UI: draws the frame the step rendered, if it rendered one.
    void Draw();

private:
    ImGuiContext* context_;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    int drawnFrame_ = -1;
    bool sawMouse_ = false;
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
    bool held_[3] = {false, false, false};
    // Pressed since the last frame, so a click shorter than a frame still reaches ImGui.
    bool pressed_[3] = {false, false, false};
};

}  // namespace apps
