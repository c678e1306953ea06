#pragma once
// The immediate-mode port: widgets drawn anew every pass, for tools such as the developer console.
// Layout space is the screen in pixels from the top-left corner, y down, as text flows. Inside a
// scroll view, rectangles are relative to the top-left of the view's content; a window's own
// rectangle is always in screen space, and the rectangles inside it are relative to the window.
//
// The public calls check their use (a widget outside a pass, an end without its begin, a
// rectangle that is not finite) with one log line and a safe result, then hand over to a backend:
// Dear ImGui on the desktop, a scripted recorder in tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct ImmediateTextStyle {
    float size = 14.0f;
    Color color = Color::White();
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleLeft;
    // A text field shows its text as dots, for codes typed where others may see the screen.
    bool masked = false;

    static ImmediateTextStyle Label() { return {}; }
    static ImmediateTextStyle Centered() { return {14.0f, Color::White(), false, TextAlignment::MiddleCenter}; }
};

enum class ImmediateButtonLook : std::uint8_t {
    Framed,
    // Takes presses but draws nothing: a tap area.
    Invisible,
};

class ImmediateUi {
public:
    virtual ~ImmediateUi() = default;

    // One pass a frame; the UI module brackets its handlers with these.
    void BeginPass(Vector2 screenSize);
    // Closes whatever the pass left open, with an error line.
    void EndPass();
    bool inPass() const { return inPass_; }
    // The screen of the current pass (of the last one between passes), in pixels.
    Vector2 screenSize() const { return screenSize_; }

    void Box(const UiRect& rect, Color tint);
    // True in the pass where the button is pressed.
    bool Button(const UiRect& rect, std::string_view label, const ImmediateTextStyle& style = ImmediateTextStyle::Centered(),
                ImmediateButtonLook look = ImmediateButtonLook::Framed);
    void Label(const UiRect& rect, std::string_view text, const ImmediateTextStyle& style = ImmediateTextStyle::Label());
    // A one-line text entry known by `id`; true when this pass changed `text`.
    bool TextField(std::string_view id, const UiRect& rect, std::string& text,
                   const ImmediateTextStyle& style = ImmediateTextStyle::Label());
    // A vertical scroll view; `scroll` is read and written back, and must live until the matching
    // EndScrollView.
    void BeginScrollView(std::string_view id, const UiRect& viewRect, Vector2& scroll, float contentHeight,
                         float scrollbarWidth = 12.0f);
    void EndScrollView();
    // A floating window over everything drawn in the pass so far.
    void BeginWindow(std::string_view id, const UiRect& rect);
    void EndWindow();

    // The size of a label's text in that style.
    Vector2 CalcLabelSize(std::string_view text, const ImmediateTextStyle& style = ImmediateTextStyle::Label()) const;

protected:
    virtual void DoBeginPass(Vector2 screenSize) = 0;
    virtual void DoEndPass() = 0;
    virtual void DoBox(const UiRect& rect, Color tint) = 0;
    virtual bool DoButton(const UiRect& rect, std::string_view label, const ImmediateTextStyle& style,
                          ImmediateButtonLook look) = 0;
    virtual void DoLabel(const UiRect& rect, std::string_view text, const ImmediateTextStyle& style) = 0;
    virtual bool DoTextField(std::string_view id, const UiRect& rect, std::string& text, const ImmediateTextStyle& style) = 0;
    virtual void DoBeginScrollView(std::string_view id, const UiRect& viewRect, Vector2& scroll, float contentHeight,
                                   float scrollbarWidth) = 0;
    virtual void DoEndScrollView() = 0;
    virtual void DoBeginWindow(std::string_view id, const UiRect& rect) = 0;
    virtual void DoEndWindow() = 0;
    virtual Vector2 DoCalcLabelSize(std::string_view text, const ImmediateTextStyle& style) const = 0;

private:
    enum class Scope : std::uint8_t { ScrollView, Window };

    bool Usable(const char* call, const UiRect* rect) const;
    bool CloseScope(Scope scope, const char* call);

    bool inPass_ = false;
    Vector2 screenSize_;
    std::vector<Scope> scopes_;
};

// A component that draws in the immediate-mode pass (step 11 of the frame), through whichever
// backend the UI module has.
class IImmediateGuiHandler {
public:
    virtual ~IImmediateGuiHandler() = default;
    virtual void OnImmediateGui(ImmediateUi& ui) = 0;
};

}  // namespace engine
