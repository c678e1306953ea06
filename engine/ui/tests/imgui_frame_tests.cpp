/*
 * Runs the ImGui backend through whole frames without a window or GPU, by way of a context whose
 * font atlas is built in memory. One test installs the backend in the UI module, lets engine steps
 * run a component's GUI pass, and then feeds mouse state through ImGui's IO. The other hands a
 * retained render list straight to an ImGui draw list and so opens and closes the ImGui frame
 * itself. In both, the context has to exist before the first frame and outlive the draw data read
 * from it.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>

#include "engine/ui/imgui/imgui_immediate_ui.h"
#include "engine/ui/imgui/imgui_render_list.h"
#include "engine/ui/tests/ui_test_scene.h"
#include "engine/ui/text.h"

namespace engine::testing {
namespace {

// An ImGui context with the built-in font baked into a headless atlas: no window, no GPU.
class HeadlessImGui {
public:
    // CreateContext makes the new context current when none is, which is what the GetIO call below
    // relies on.
    HeadlessImGui() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        // A null name stops ImGui from loading and saving window positions on disk, so one run
        // cannot influence the next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280.0f, 720.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the pixels makes the atlas build its glyphs; the returned pointer and sizes
        // are not used afterwards.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~HeadlessImGui() { ImGui::DestroyContext(context_); }
    HeadlessImGui(const HeadlessImGui&) = delete;
    HeadlessImGui& operator=(const HeadlessImGui&) = delete;

    ImGuiContext& context() { return *context_; }

private:
    ImGuiContext* context_;
};

class EveryWidget final : public Component, public IImmediateGuiHandler {
public:
    explicit EveryWidget(GameObject& owner) : Component(owner) {}

    void OnImmediateGui(ImmediateUi& ui) override {
        ui.Box({0, 0, 1280, 720}, {0, 0, 0, 0.5f});
        if (ui.Button({100, 100, 200, 40}, "Close")) ++closes;
        ui.Label({100, 160, 150, 30}, "Search", {20.0f, Color::Yellow(), true, TextAlignment::MiddleRight});
        ui.TextField("search", {300, 160, 300, 30}, search);
        // The content is 2000 high in a view of 400, so scroll offsets up to 1600 are in range,
        // including the 300 set by the test.
        ui.BeginScrollView("entries", {0, 220, 1280, 400}, scroll, 2000);
        for (int i = 0; i < 30; ++i) ui.Button({540, 50.0f * static_cast<float>(i), 200, 40}, "Entry");
        ui.EndScrollView();
        ui.BeginWindow("##options", {800, 100, 200, 300});
        ui.Label({0, 0, 200, 30}, "Option A", {14.0f, {0, 1, 1, 1}, false, TextAlignment::MiddleLeft});
        ui.EndWindow();
        labelWidth = ui.CalcLabelSize("Close").x;
    }

    int closes = 0;
    std::string search;
    Vector2 scroll;
    float labelWidth = 0.0f;
};

TEST(ImGuiBackend, BuildsAFrameAndTakesAClickAtTheButtonsPlace) {
    HeadlessImGui imgui;
    UiTestScene scene;
    // The scene is declared after the context, so it is destroyed first, together with the backend
    // it took over.
    scene.ui.SetImmediateUi(std::make_unique<ImGuiImmediateUi>(imgui.context()));
    auto& widgets = scene.engine.CreateGameObject("Widgets").AddComponent<EveryWidget>();

    scene.engine.StepSeconds(1.0 / 60.0);
    const ImDrawData* drawData = ImGui::GetDrawData();
    ASSERT_NE(drawData, nullptr);
    EXPECT_TRUE(drawData->Valid);
    EXPECT_GE(drawData->CmdListsCount, 3) << "the host window, the scroll view and the floating window";
    EXPECT_GT(drawData->TotalVtxCount, 0);
    EXPECT_GT(widgets.labelWidth, 0.0f);

    // Press and release over the button (ImGui reports the press on the release frame).
    ImGuiIO& io = ImGui::GetIO();
    // This is the centre of the Close button, which covers x 100 to 300 and y 100 to 140. A frame
    // with the mouse merely hovering comes before the press.
    io.MousePos = ImVec2(200.0f, 120.0f);
    scene.engine.StepSeconds(1.0 / 60.0);
    io.MouseDown[0] = true;
    scene.engine.StepSeconds(1.0 / 60.0);
    io.MouseDown[0] = false;
    scene.engine.StepSeconds(1.0 / 60.0);
    EXPECT_EQ(widgets.closes, 1);

    // The second step shows that the value survives being passed through the view and back.
    widgets.scroll = {0, 300};
    scene.engine.StepSeconds(1.0 / 60.0);
    scene.engine.StepSeconds(1.0 / 60.0);
    EXPECT_FLOAT_EQ(widgets.scroll.y, 300.0f) << "a scroll set by the caller sticks";
}

TEST(ImGuiBackend, DrawsTheRetainedRenderList) {
    HeadlessImGui imgui;
    UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    scene.AddPanel("Panel", canvas, {100, 100, 300, 200});
    auto& text = scene.AddElement("Title", canvas, {100, 250, 300, 40}).AddComponent<Text>();
    text.SetText("<color=red>Rebirth</color> <b>Success!</b>");
    text.SetGradient({Color::Red(), Color::Yellow(), Color::Green(), Color::Blue()});
    const RenderList list = scene.ui.BuildRenderList();

    // No backend is installed here, so the test begins the frame by hand; the count taken below
    // leaves out vertices already in the list.
    ImGui::NewFrame();
    ImDrawList* drawList = ImGui::GetForegroundDrawList();
    const int before = drawList->VtxBuffer.Size;
    DrawRenderList(list, *drawList, 720.0f);
    // One rectangle is four vertices; the three runs add a quad per glyph.
    EXPECT_GE(drawList->VtxBuffer.Size - before, 4 + 4 * 15);
    ImGui::Render();
    EXPECT_TRUE(ImGui::GetDrawData()->Valid);
}

}  // namespace
}  // namespace engine::testing
