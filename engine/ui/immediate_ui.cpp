/*
 * Stands between callers and a backend's Do methods. Widget calls outside a pass, or with a
 * rectangle that is not finite, are logged and dropped before they reach the backend. Open scroll
 * views and windows are tracked on a stack: a Begin pushes, an End must match the top, and EndPass
 * closes what is left.
 */
#include "engine/ui/immediate_ui.h"

#include <cmath>
#include <string>

#include "engine/kernel/assert.h"
#include "engine/kernel/log.h"

namespace engine {

namespace {
bool IsFinite(const UiRect& rect) {
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}
}  // namespace

// Shared check of the widget and scope calls. A null rectangle skips the second test, for the End
// calls, which have none.
bool ImmediateUi::Usable(const char* call, const UiRect* rect) const {
    if (!inPass_) {
        log::Error(std::string("Immediate UI: ") + call + " outside a pass was ignored");
        return false;
    }
    if (rect != nullptr && !IsFinite(*rect)) {
        log::Warning(std::string("Immediate UI: ") + call + " with a rectangle that is not finite was ignored");
        return false;
    }
    return true;
}

void ImmediateUi::BeginPass(Vector2 screenSize) {
    if (inPass_) {
        log::Error("Immediate UI: a pass began while another was open; the open one is ended first");
        // Ends the old pass in full, so the backend gets its closing calls before a second
        // DoBeginPass.
        EndPass();
    }
    inPass_ = true;
    screenSize_ = screenSize;
    scopes_.clear();
    DoBeginPass(screenSize);
}

void ImmediateUi::EndPass() {
    SNORF_ASSERT(inPass_, "EndPass closes the pass BeginPass opened");
    if (!inPass_) return;
    if (!scopes_.empty())
        log::Error("Immediate UI: the pass ended with " + std::to_string(scopes_.size()) +
                   " scroll view(s) or window(s) still open; they were closed");
    // Closes innermost first: a scroll view opened inside a window is ended before that window.
    // Each scope must be closed before DoEndPass, which finishes the backend's pass.
    while (!scopes_.empty()) {
        const Scope open = scopes_.back();
        scopes_.pop_back();
        if (open == Scope::ScrollView)
            DoEndScrollView();
        else
            DoEndWindow();
    }
    DoEndPass();
    inPass_ = false;
}

void ImmediateUi::Box(const UiRect& rect, Color tint) {
    if (Usable("Box", &rect)) DoBox(rect, tint);
}

bool ImmediateUi::Button(const UiRect& rect, std::string_view label, const ImmediateTextStyle& style,
                         ImmediateButtonLook look) {
    // A dropped call returns false, just like a button that was not pressed.
    return Usable("Button", &rect) && DoButton(rect, label, style, look);
}

void ImmediateUi::Label(const UiRect& rect, std::string_view text, const ImmediateTextStyle& style) {
    if (Usable("Label", &rect)) DoLabel(rect, text, style);
}

bool ImmediateUi::TextField(std::string_view id, const UiRect& rect, std::string& text, const ImmediateTextStyle& style) {
    return Usable("TextField", &rect) && DoTextField(id, rect, text, style);
}

void ImmediateUi::BeginScrollView(std::string_view id, const UiRect& viewRect, Vector2& scroll, float contentHeight,
                                  float scrollbarWidth) {
    if (!Usable("BeginScrollView", &viewRect)) return;
    // Bad numbers are replaced instead of dropping the call, so the scope still opens and the
    // caller's EndScrollView finds its match. The scroll is a reference, so the caller's own
    // variable is reset too.
    if (!std::isfinite(contentHeight) || !std::isfinite(scrollbarWidth) || !std::isfinite(scroll.x) || !std::isfinite(scroll.y)) {
        log::Warning("Immediate UI: scroll view '" + std::string(id) + "' has a size or scroll that is not finite; it "
                     "uses the view's height and no scroll");
        scroll = Vector2::Zero();
        contentHeight = viewRect.height;
        scrollbarWidth = 12.0f;
    }
    scopes_.push_back(Scope::ScrollView);
    DoBeginScrollView(id, viewRect, scroll, contentHeight, scrollbarWidth);
}

bool ImmediateUi::CloseScope(Scope scope, const char* call) {
    if (!Usable(call, nullptr)) return false;
    // With a window open inside a scroll view, EndScrollView is refused and the stack stays as it
    // was, so the EndWindow that follows still matches.
    if (scopes_.empty() || scopes_.back() != scope) {
        log::Error(std::string("Immediate UI: ") + call + " does not match the innermost open scope and was ignored");
        return false;
    }
    scopes_.pop_back();
    return true;
}

void ImmediateUi::EndScrollView() {
    // The backend is called only after the scope has been popped, so its End calls stay paired
    // with its Begin calls.
    if (CloseScope(Scope::ScrollView, "EndScrollView")) DoEndScrollView();
}

void ImmediateUi::BeginWindow(std::string_view id, const UiRect& rect) {
    if (!Usable("BeginWindow", &rect)) return;
    scopes_.push_back(Scope::Window);
    DoBeginWindow(id, rect);
}

void ImmediateUi::EndWindow() {
    if (CloseScope(Scope::Window, "EndWindow")) DoEndWindow();
}

// Measuring adds no widget, so it is passed on without the check for an open pass.
Vector2 ImmediateUi::CalcLabelSize(std::string_view text, const ImmediateTextStyle& style) const {
    return DoCalcLabelSize(text, style);
}

}  // namespace engine
