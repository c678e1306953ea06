/*
 * Plays a script against one immediate-mode pass and keeps a record of what the pass asked for.
 * Entries queued by the `...NextPass` methods gather in `next_`; DoBeginPass moves them to
 * `current_`, where widget calls look up their own entries by label or id and mark them used. The
 * same calls append to `calls_`, which the query methods read during the pass or after it.
 * DoEndPass warns about entries left unused, so a script has to be queued before the pass it is
 * meant for begins.
 */
#include "engine/ui/recording_immediate_ui.h"

#include <algorithm>

#include "engine/kernel/log.h"
#include "engine/ui/font_metrics.h"

namespace engine {

void RecordingImmediateUi::PressButtonNextPass(std::string label, std::size_t occurrence) {
    next_.presses.push_back({std::move(label), occurrence, 0, false});
}

void RecordingImmediateUi::TypeNextPass(std::string fieldId, std::string text) {
    next_.texts.push_back({std::move(fieldId), std::move(text), false});
}

void RecordingImmediateUi::ScrollNextPass(std::string viewId, Vector2 scroll) {
    next_.scrolls.push_back({std::move(viewId), scroll, false});
}

// The pointers lead into `calls_`, in call order. Another recorded widget can reallocate that
// vector and the next pass clears it, so use them before either happens; the same holds for
// FindButton and FindLabel.
std::vector<const ImmediateCall*> RecordingImmediateUi::CallsOf(ImmediateCall::Kind kind) const {
    std::vector<const ImmediateCall*> found;
    for (const ImmediateCall& call : calls_)
        if (call.kind == kind) found.push_back(&call);
    return found;
}

const ImmediateCall* RecordingImmediateUi::FindButton(std::string_view label) const {
    for (const ImmediateCall& call : calls_)
        if (call.kind == ImmediateCall::Kind::Button && call.text == label) return &call;
    return nullptr;
}

const ImmediateCall* RecordingImmediateUi::FindLabel(std::string_view text) const {
    for (const ImmediateCall& call : calls_)
        if (call.kind == ImmediateCall::Kind::Label && call.text == text) return &call;
    return nullptr;
}

// Returns copies in call order, repeated labels included, so the list outlives the next pass.
std::vector<std::string> RecordingImmediateUi::ButtonLabels() const {
    std::vector<std::string> labels;
    for (const ImmediateCall* call : CallsOf(ImmediateCall::Kind::Button)) labels.push_back(call->text);
    return labels;
}

void RecordingImmediateUi::DoBeginPass(Vector2 /*screenSize*/) {
    current_ = std::move(next_);
    // A moved-from Script has no guaranteed content; the reset keeps old entries from playing
    // again. Anything queued while this pass runs waits here for the following one.
    next_ = Script{};
    // Cleared at the start rather than in DoEndPass, so a finished pass can still be inspected.
    calls_.clear();
    ++passCount_;
}

void RecordingImmediateUi::DoEndPass() {
    for (const ScriptedPress& press : current_.presses)
        if (!press.used) log::Warning("Recording UI: no button labelled '" + press.label + "' to press in the pass");
    for (const ScriptedText& text : current_.texts)
        if (!text.used) log::Warning("Recording UI: no text field '" + text.fieldId + "' to type into in the pass");
    for (const ScriptedScroll& scroll : current_.scrolls)
        if (!scroll.used) log::Warning("Recording UI: no scroll view '" + scroll.viewId + "' to scroll in the pass");
    current_ = Script{};
}

void RecordingImmediateUi::DoBox(const UiRect& rect, Color tint) {
    ImmediateCall call;
    call.kind = ImmediateCall::Kind::Box;
    call.rect = rect;
    call.tint = tint;
    calls_.push_back(std::move(call));
}

bool RecordingImmediateUi::DoButton(const UiRect& rect, std::string_view label, const ImmediateTextStyle& style,
                                    ImmediateButtonLook look) {
    bool pressed = false;
    for (ScriptedPress& press : current_.presses) {
        if (press.used || press.label != label) continue;
        // `seen` counts the matching buttons passed so far, and goes up whether or not this one is
        // pressed. With occurrence 1, the first match compares 0 and is skipped, the second
        // compares 1 and is pressed.
        if (press.seen++ == press.occurrence) {
            press.used = true;
            pressed = true;
            break;
        }
    }
    ImmediateCall call;
    call.kind = ImmediateCall::Kind::Button;
    call.rect = rect;
    call.text = std::string(label);
    call.style = style;
    call.look = look;
    call.result = pressed;
    calls_.push_back(std::move(call));
    return pressed;
}

void RecordingImmediateUi::DoLabel(const UiRect& rect, std::string_view text, const ImmediateTextStyle& style) {
    ImmediateCall call;
    call.kind = ImmediateCall::Kind::Label;
    call.rect = rect;
    call.text = std::string(text);
    call.style = style;
    calls_.push_back(std::move(call));
}

bool RecordingImmediateUi::DoTextField(std::string_view id, const UiRect& rect, std::string& text,
                                       const ImmediateTextStyle& style) {
    bool changed = false;
    for (ScriptedText& typed : current_.texts) {
        if (typed.used || typed.fieldId != id) continue;
        typed.used = true;
        // Compared before the assignment below overwrites `text`. The script replaces the whole
        // text, and typing what is already there uses the entry but returns false.
        changed = typed.text != text;
        text = typed.text;
        break;
    }
    ImmediateCall call;
    call.kind = ImmediateCall::Kind::TextField;
    call.rect = rect;
    call.id = std::string(id);
    call.text = text;
    call.style = style;
    call.result = changed;
    calls_.push_back(std::move(call));
    return changed;
}

void RecordingImmediateUi::DoBeginScrollView(std::string_view id, const UiRect& viewRect, Vector2& scroll,
                                             float contentHeight, float /*scrollbarWidth*/) {
    for (ScriptedScroll& scripted : current_.scrolls) {
        if (scripted.used || scripted.viewId != id) continue;
        scripted.used = true;
        scroll = scripted.scroll;
        break;
    }
    // Like a real view, the scroll stays within the content.
    scroll.x = 0.0f;
    // Runs without a script entry too, so the caller's scroll is always written back. Content of
    // 500 in a view of 200 limits y to 300; content shorter than the view gives 0, as the inner
    // max keeps the upper bound from falling below the lower one.
    scroll.y = std::clamp(scroll.y, 0.0f, std::max(0.0f, contentHeight - viewRect.height));
    ImmediateCall call;
    call.kind = ImmediateCall::Kind::BeginScrollView;
    call.rect = viewRect;
    call.id = std::string(id);
    call.contentHeight = contentHeight;
    calls_.push_back(std::move(call));
}

void RecordingImmediateUi::DoEndScrollView() {
    ImmediateCall call;
    call.kind = ImmediateCall::Kind::EndScrollView;
    calls_.push_back(std::move(call));
}

// Rectangles are stored as they arrive, so those recorded between this call and its end are not
// shifted by the window's position.
void RecordingImmediateUi::DoBeginWindow(std::string_view id, const UiRect& rect) {
    ImmediateCall call;
    call.kind = ImmediateCall::Kind::BeginWindow;
    call.rect = rect;
    call.id = std::string(id);
    calls_.push_back(std::move(call));
}

void RecordingImmediateUi::DoEndWindow() {
    ImmediateCall call;
    call.kind = ImmediateCall::Kind::EndWindow;
    calls_.push_back(std::move(call));
}

// Width comes from the line with the most glyphs, height from the number of lines; the style has
// no effect. With the default metrics "ab\nabcd" measures 32 by 32, and empty text still counts as
// one line, 0 by 16.
Vector2 RecordingImmediateUi::DoCalcLabelSize(std::string_view text, const ImmediateTextStyle& /*style*/) const {
    float widest = 0.0f;
    float lines = 0.0f;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        widest = std::max(widest, static_cast<float>(CountGlyphs(line)) * glyphWidth_);
        lines += 1.0f;
        if (end == std::string_view::npos) break;
        // After a trailing newline `start` equals the text's size, which substr accepts, so the
        // empty last line is counted as well.
        start = end + 1;
    }
    return {widest, lines * lineHeight_};
}

}  // namespace engine
