/*
 * Holds one Dear ImGui context for the layer's whole life and links it to SDL input and OpenGL
 * output. ProcessEvent notes the mouse's place and buttons in fields as events arrive;
 * PrepareFrame later copies them into ImGui's IO, and Draw renders the finished draw data at most
 * once per ImGui frame count. Events for a frame therefore have to be processed before its
 * PrepareFrame.
 */
#include "apps/desktop/imgui_layer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace apps {

namespace {

constexpr float kFontPixels = 16.0f;

}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window& window, SDL_GLContext context, const std::optional<std::filesystem::path>& regularFont,
                       const std::optional<std::filesystem::path>& boldFont)
    : context_(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini beside wherever the game was started from.
    io.IniFilename = nullptr;
    if (regularFont) regular_ = io.Fonts->AddFontFromFileTTF(regularFont->c_str(), kFontPixels);
    if (boldFont) bold_ = io.Fonts->AddFontFromFileTTF(boldFont->c_str(), kFontPixels);
    // Only the regular font has a fallback. Without a bold font bold_ stays null, so users of
    // boldFont() must allow for that.
    if (regular_ == nullptr) regular_ = io.Fonts->AddFontDefault();
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(&window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
    ImGui::SetCurrentContext(context_);
    // Both backends keep state tied to the context, so they shut down before it is destroyed. The
    // renderer also deletes its GL objects here, which needs the GL context to be alive still.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

namespace {

int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_MOUSEMOTION) {
        sawMouse_ = true;
        mouseX_ = static_cast<float>(event.motion.x);
        mouseY_ = static_cast<float>(event.motion.y);
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        sawMouse_ = true;
        mouseX_ = static_cast<float>(event.button.x);
        mouseY_ = static_cast<float>(event.button.y);
        const int index = ButtonIndex(event.button.button);
        // Other buttons have no slot in the three-entry arrays, but their event has already
        // updated the position.
        if (index < 0) return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        held_[index] = down;
        // A release does not clear this. Down and up between two frames leave held_ false and
        // pressed_ true, so ImGui sees the button down for one frame and up in the next.
        if (down) pressed_[index] = true;
    }
}

bool ImGuiLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::wantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

void ImGuiLayer::PrepareFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (!sawMouse_) return;
    ImGuiIO& io = ImGui::GetIO();
    // Comes after the SDL2 backend's NewFrame, so that the place and buttons from the events
    // replace what the backend set.
    io.MousePos = ImVec2(mouseX_, mouseY_);
    for (int i = 0; i < 3; ++i) {
        io.MouseDown[i] = pressed_[i] || held_[i];
        pressed_[i] = false;
    }
}

void ImGuiLayer::Draw() {
    // Draw data stays from the last frame rendered: draw it only once, in the frame that made it.
    ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr || ImGui::GetFrameCount() == drawnFrame_) return;
    drawnFrame_ = ImGui::GetFrameCount();
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace apps
