#pragma once
// The immediate-mode port on Dear ImGui, for the desktop program. Widgets go into one borderless,
// transparent window over the whole display (opened at the first widget of a pass, so a pass
// that draws nothing takes no mouse input); floating windows are ImGui windows of their own.
//
// By default each pass is one ImGui frame: BeginPass calls ImGui::NewFrame (after the platform
// backend has fed the frame's input to ImGuiIO) and EndPass calls ImGui::Render, so the draw
// data is ready when Engine::Step returns. With driveFrame off the program brackets frames itself.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/immediate_ui.h"

struct ImGuiContext;
struct ImFont;

namespace engine {

class ImGuiImmediateUi final : public ImmediateUi {
public:
    struct Options {
        bool driveFrame = true;
        // Fonts of the context's atlas; none means the atlas's first font, without a bold face.
        ImFont* regularFont = nullptr;
        ImFont* boldFont = nullptr;
    };

    explicit ImGuiImmediateUi(ImGuiContext& context);
    ImGuiImmediateUi(ImGuiContext& context, Options options);

protected:
    void DoBeginPass(Vector2 screenSize) override;
    void DoEndPass() override;
    void DoBox(const UiRect& rect, Color tint) override;
    bool DoButton(const UiRect& rect, std::string_view label, const ImmediateTextStyle& style,
                  ImmediateButtonLook look) override;
    void DoLabel(const UiRect& rect, std::string_view text, const ImmediateTextStyle& style) override;
    bool DoTextField(std::string_view id, const UiRect& rect, std::string& text, const ImmediateTextStyle& style) override;
    void DoBeginScrollView(std::string_view id, const UiRect& viewRect, Vector2& scroll, float contentHeight,
                           float scrollbarWidth) override;
    void DoEndScrollView() override;
    void DoBeginWindow(std::string_view id, const UiRect& rect) override;
    void DoEndWindow() override;
    Vector2 DoCalcLabelSize(std::string_view text, const ImmediateTextStyle& style) const override;

private:
    struct OpenScroll {
        std::string id;
        Vector2* scroll = nullptr;
        bool scrollSet = false;
        float requested = 0.0f;
    };
    // Puts the current ImGui window's cursor at a layout point, opening the host window if needed.
    void PlaceCursor(const UiRect& rect);
    void EnsureHost();
    // Selects the font and scale of a style for the next widget; EndStyle undoes it.
    void BeginStyle(const ImmediateTextStyle& style);
    void EndStyle();
    ImFont* FontFor(bool bold) const;

    ImGuiContext* context_;
    Options options_;
    bool hostOpen_ = false;
    int windowDepth_ = 0;
    bool fontPushed_ = false;
    std::vector<OpenScroll> scrolls_;
    // The scroll each view had when the pass last wrote it back, to tell the caller's changes.
    std::map<std::string, float, std::less<>> lastScroll_;
};

}  // namespace engine
