/*
 * Owns a Dear ImGui context and ties it to an SDL window and an OpenGL context. Events go in
 * through ProcessEvent, PrepareFrame readies both backends, and Draw renders the finished draw
 * data at most once per ImGui frame.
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
    // Without a loaded regular font ImGui's built-in one takes its place, so regular_ is set
    // either way; bold_ may stay null.
    if (regular_ == nullptr) regular_ = io.Fonts->AddFontDefault();
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(&window, context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// The backends shut down first because they work on the current context, which must still exist
// then.
ImGuiLayer::~ImGuiLayer() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

// ImGui works these flags out when a frame begins, so between frames they hold the last frame's
// answer.
bool ImGuiLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::wantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

void ImGuiLayer::PrepareFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
}

void ImGuiLayer::Draw() {
    // Draw data stays from the last frame rendered: draw it only once, in the frame that made it.
    ImDrawData* data = ImGui::GetDrawData();
    // Frame counts start at 0, so the initial -1 matches none. If no new ImGui frame began since
    // count 12 was drawn, the count is still 12 and nothing is drawn again.
    if (data == nullptr || ImGui::GetFrameCount() == drawnFrame_) return;
    drawnFrame_ = ImGui::GetFrameCount();
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace apps
