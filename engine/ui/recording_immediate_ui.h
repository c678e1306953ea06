#pragma once
// An immediate-mode backend for tests: it draws nothing, records every call of a pass, and plays
// a script for the next pass ("press the button labelled X", "type Y into field Z", "scroll view
// W to V"). Labels measure with a fixed glyph width and line height.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/immediate_ui.h"

namespace engine {

struct ImmediateCall {
    enum class Kind : std::uint8_t { Box, Button, Label, TextField, BeginScrollView, EndScrollView, BeginWindow, EndWindow };

    Kind kind = Kind::Box;
    UiRect rect;
    // The label, the text shown, or the text after a text field's pass.
    std::string text;
    // A text field's, scroll view's or window's id.
    std::string id;
    ImmediateTextStyle style;
    Color tint;
    ImmediateButtonLook look = ImmediateButtonLook::Framed;
    // A button pressed, a text field changed.
    bool result = false;
    float contentHeight = 0.0f;
};

class RecordingImmediateUi final : public ImmediateUi {
public:
    explicit RecordingImmediateUi(float glyphWidth = 8.0f, float lineHeight = 16.0f)
        : glyphWidth_(glyphWidth), lineHeight_(lineHeight) {}

    // Scripts for the next pass. A press goes to the first button with that label, or the
    // `occurrence`-th (from 0) when labels repeat. What the pass does not use is dropped with a
    // warning naming it.
    void PressButtonNextPass(std::string label, std::size_t occurrence = 0);
    void TypeNextPass(std::string fieldId, std::string text);
    void ScrollNextPass(std::string viewId, Vector2 scroll);

    // The calls of the last pass (of the current one while it runs).
    const std::vector<ImmediateCall>& calls() const { return calls_; }
    std::vector<const ImmediateCall*> CallsOf(ImmediateCall::Kind kind) const;
    // The first button with that label in the last pass, or nullptr.
    const ImmediateCall* FindButton(std::string_view label) const;
    const ImmediateCall* FindLabel(std::string_view text) const;
    std::vector<std::string> ButtonLabels() const;
    int passCount() const { return passCount_; }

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
    struct ScriptedPress {
        std::string label;
        std::size_t occurrence = 0;
        std::size_t seen = 0;
        bool used = false;
    };
    struct ScriptedText {
        std::string fieldId;
        std::string text;
        bool used = false;
    };
    struct ScriptedScroll {
        std::string viewId;
        Vector2 scroll;
        bool used = false;
    };
    struct Script {
        std::vector<ScriptedPress> presses;
        std::vector<ScriptedText> texts;
        std::vector<ScriptedScroll> scrolls;
    };

    float glyphWidth_;
    float lineHeight_;
    Script next_;
    Script current_;
    std::vector<ImmediateCall> calls_;
    int passCount_ = 0;
};

}  // namespace engine
