/*
 * Maps immediate-mode widgets onto Dear ImGui windows and items. DoBeginPass prepares the context
 * and clears the per-pass state; each widget then places the cursor, which opens the host window
 * on demand, and submits its item; DoEndPass closes the host. Styles, IDs and style variables live
 * on ImGui's own stacks, so each push here is paired with a pop. Scroll positions are kept from
 * pass to pass, to tell a caller's change from the user's scrolling.
 */
#include "engine/ui/imgui/imgui_immediate_ui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cmath>

#include "engine/ui/font_metrics.h"

namespace engine {

namespace {

constexpr float kDefaultDeltaTime = 1.0f / 60.0f;
// ImGui hides what follows "##" in a label but still uses it for the ID.
constexpr const char* kHostWindow = "##immediate_ui_host";

ImU32 ToImGui(Color color) { return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a)); }

constexpr ImGuiWindowFlags kPlainWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoResize;

}  // namespace

ImGuiImmediateUi::ImGuiImmediateUi(ImGuiContext& context) : ImGuiImmediateUi(context, Options{}) {}

ImGuiImmediateUi::ImGuiImmediateUi(ImGuiContext& context, Options options) : context_(&context), options_(options) {}

// Falls back from bold to regular to the atlas's first font, and returns null when the atlas is
// missing or empty. BeginStyle then keeps ImGui's current font, and DoCalcLabelSize uses fixed
// metrics.
ImFont* ImGuiImmediateUi::FontFor(bool bold) const {
    if (bold && options_.boldFont != nullptr) return options_.boldFont;
    if (options_.regularFont != nullptr) return options_.regularFont;
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    return atlas != nullptr && !atlas->Fonts.empty() ? atlas->Fonts[0] : nullptr;
}

void ImGuiImmediateUi::DoBeginPass(Vector2 screenSize) {
    // Must come first: GetIO and the calls after it work on the current context.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Display size and frame time are filled in only where they are not above zero, so values fed
    // by a platform backend win. NewFrame reads both, so they must be set before it.
    if (io.DisplaySize.x <= 0.0f || io.DisplaySize.y <= 0.0f) io.DisplaySize = ImVec2(screenSize.x, screenSize.y);
    if (io.DeltaTime <= 0.0f) io.DeltaTime = kDefaultDeltaTime;
    if (options_.driveFrame) ImGui::NewFrame();
    hostOpen_ = false;
    windowDepth_ = 0;
    // The entries point at callers' scroll variables, so none may carry over into a new pass.
    // lastScroll_ is kept on purpose.
    scrolls_.clear();
}

void ImGuiImmediateUi::DoEndPass() {
    // The host must be ended before Render closes the frame. It is the last window open, since the
    // base class closes the remaining scopes first.
    if (hostOpen_) ImGui::End();
    hostOpen_ = false;
    if (options_.driveFrame) ImGui::Render();
}

void ImGuiImmediateUi::EnsureHost() {
    // Inside a floating window or a scroll view the widget belongs to that window, so the host is
    // not opened there.
    if (hostOpen_ || windowDepth_ > 0 || !scrolls_.empty()) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // NoBringToFrontOnFocus keeps the host, which covers the whole display, behind the floating
    // windows when it is clicked.
    ImGui::Begin(kHostWindow, nullptr, kPlainWindow | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus);
    // Popped right after Begin, so that windows and children opened later do not inherit these two
    // values.
    ImGui::PopStyleVar(2);
    hostOpen_ = true;
}

void ImGuiImmediateUi::PlaceCursor(const UiRect& rect) {
    EnsureHost();
    // The position is relative to the current window: (10, 20) in a floating window at (100, 100)
    // lands at (110, 120) on screen.
    ImGui::SetCursorPos(ImVec2(rect.x, rect.y));
}

void ImGuiImmediateUi::BeginStyle(const ImmediateTextStyle& style) {
    ImFont* font = FontFor(style.bold);
    // Remembered so that EndStyle pops a font only if one was pushed. It is a single flag, so
    // BeginStyle and EndStyle pairs must not nest.
    fontPushed_ = font != nullptr;
    if (fontPushed_) {
        ImGui::PushFont(font);
        // Size 24 with a font of 16 gives a scale of 1.5. The scale belongs to the window and
        // outlasts PopFont, so EndStyle sets it back to 1.
        if (font->FontSize > 0.0f) ImGui::SetWindowFontScale(style.size / font->FontSize);
    }
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(style.color.r, style.color.g, style.color.b, style.color.a));
}

void ImGuiImmediateUi::EndStyle() {
    ImGui::PopStyleColor();
    if (fontPushed_) {
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopFont();
    }
    fontPushed_ = false;
}

void ImGuiImmediateUi::DoBox(const UiRect& rect, Color tint) {
    PlaceCursor(rect);
    // Draw lists take screen coordinates, so the window-relative cursor is read back as a screen
    // position.
    const ImVec2 topLeft = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddRectFilled(topLeft, ImVec2(topLeft.x + rect.width, topLeft.y + rect.height), ToImGui(tint));
}

bool ImGuiImmediateUi::DoButton(const UiRect& rect, std::string_view label, const ImmediateTextStyle& style,
                                ImmediateButtonLook look) {
    PlaceCursor(rect);
    // Same label, other place: another button.
    ImGui::PushID(static_cast<int>(std::lround(rect.x)));
    // Rounded to whole pixels, so a shift from 10.2 to 10.4 keeps the button's identity.
    ImGui::PushID(static_cast<int>(std::lround(rect.y)));
    const std::string text(label);
    const ImVec2 size(rect.width, rect.height);
    bool pressed = false;
    if (look == ImmediateButtonLook::Invisible) {
        // ImGui needs a non-empty ID here, so an unlabelled button gets one of its own.
        pressed = ImGui::InvisibleButton(text.empty() ? "##tap" : text.c_str(), size);
    } else {
        BeginStyle(style);
        ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign,
                            ImVec2(HorizontalFactor(style.alignment), VerticalFactor(style.alignment)));
        pressed = ImGui::Button(text.c_str(), size);
        ImGui::PopStyleVar();
        EndStyle();
    }
    ImGui::PopID();
    ImGui::PopID();
    return pressed;
}

void ImGuiImmediateUi::DoLabel(const UiRect& rect, std::string_view text, const ImmediateTextStyle& style) {
    const Vector2 size = DoCalcLabelSize(text, style);
    // The free space is shared out by the alignment factor: text 50 wide in a rectangle 200 wide
    // at x 100, with factor 0.5, starts at 100 + 150 * 0.5 = 175. Text larger than the rectangle
    // makes the space negative and sticks out.
    const UiRect placed{rect.x + (rect.width - size.x) * HorizontalFactor(style.alignment),
                        rect.y + (rect.height - size.y) * VerticalFactor(style.alignment), size.x, size.y};
    PlaceCursor(placed);
    BeginStyle(style);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    EndStyle();
}

bool ImGuiImmediateUi::DoTextField(std::string_view id, const UiRect& rect, std::string& text, const ImmediateTextStyle& style) {
    PlaceCursor(rect);
    BeginStyle(style);
    ImGui::SetNextItemWidth(rect.width);
    // The prefix keeps ImGui from drawing the id as a label beside the field.
    const std::string imguiId = "##" + std::string(id);
    const bool changed =
        ImGui::InputText(imguiId.c_str(), &text, style.masked ? ImGuiInputTextFlags_Password : ImGuiInputTextFlags_None);
    EndStyle();
    return changed;
}

void ImGuiImmediateUi::DoBeginScrollView(std::string_view id, const UiRect& viewRect, Vector2& scroll, float contentHeight,
                                         float scrollbarWidth) {
    PlaceCursor(viewRect);
    // States the scrollable height up front; the width of 0 leaves that axis automatic.
    ImGui::SetNextWindowContentSize(ImVec2(0.0f, contentHeight));
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, scrollbarWidth);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    const std::string childId(id);
    ImGui::BeginChild(childId.c_str(), ImVec2(viewRect.width, viewRect.height), false, ImGuiWindowFlags_NoSavedSettings);

    // Holds the address of the caller's scroll, which must stay valid until the view is closed, by
    // the caller or by EndPass.
    OpenScroll open{childId, &scroll, false, scroll.y};
    const auto last = lastScroll_.find(childId);
    // A view seen for the first time also counts as moved, so its initial scroll is honoured.
    if (last == lastScroll_.end() || last->second != scroll.y) {
        // The caller moved the view; ImGui applies it at the view's next Begin.
        ImGui::SetScrollY(scroll.y);
        open.scrollSet = true;
    }
    scrolls_.push_back(std::move(open));
}

void ImGuiImmediateUi::DoEndScrollView() {
    if (scrolls_.empty()) return;
    OpenScroll open = std::move(scrolls_.back());
    scrolls_.pop_back();
    open.scroll->x = 0.0f;
    // If the last pass stored 40 and the caller now passes 100, GetScrollY still gives 40 in this
    // pass. Writing back 100 keeps the request; the next pass finds it unchanged and reads ImGui's
    // own value.
    open.scroll->y = open.scrollSet ? open.requested : ImGui::GetScrollY();
    lastScroll_[open.id] = open.scroll->y;
    // Ends the child only after GetScrollY, which reads the current window.
    ImGui::EndChild();
    // Matches the two pushes in DoBeginScrollView, which stay in force while the view is open.
    ImGui::PopStyleVar(2);
}

void ImGuiImmediateUi::DoBeginWindow(std::string_view id, const UiRect& rect) {
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    const std::string windowId(id);
    ImGui::Begin(windowId.c_str(), nullptr, kPlainWindow);
    ImGui::PopStyleVar();
    ++windowDepth_;
}

void ImGuiImmediateUi::DoEndWindow() {
    ImGui::End();
    --windowDepth_;
}

Vector2 ImGuiImmediateUi::DoCalcLabelSize(std::string_view text, const ImmediateTextStyle& style) const {
    const ImFont* font = FontFor(style.bold);
    if (font == nullptr) {
        const FixedFontMetrics fallback;
        return {fallback.LineWidth(text, style.size, style.bold), fallback.LineHeight(style.size)};
    }
    // The huge width limit and the wrap width of 0 keep the text from being cut or wrapped; line
    // breaks in it still count.
    const ImVec2 size = font->CalcTextSizeA(style.size, 1e9f, 0.0f, text.data(), text.data() + text.size());
    return {size.x, size.y};
}

}  // namespace engine
