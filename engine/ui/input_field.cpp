/*
 * Holds the text of an entry field and keeps it within its content type and glyph limit. Text set
 * from code or typed goes through Filtered and then Apply, which stores it, refreshes the linked
 * text components and raises the change event. Deletion goes directly to Apply. Focus is kept by
 * the UI module, not here; the field only asks for it and gives it up.
 */
#include "engine/ui/input_field.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/ui_module.h"

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The unsigned cast matters: where char is signed, UTF-8 bytes from 0x80 up are negative and would
// pass for control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20u || c == 0x7F; }

// Accepts `c` after `soFar` under the content type.
bool Accepts(InputContentType type, const std::string& soFar, char c) {
    // The test looks at one character and what precedes it, so "1-2.3.4" as a decimal becomes
    // "12.34". Unfinished input such as a lone "-" is accepted, and readers of the text must allow
    // for it.
    switch (type) {
        case InputContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && soFar.empty());
        case InputContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && soFar.empty()) || (c == '.' && soFar.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case InputContentType::Standard:
        case InputContentType::Password:
            return !IsControl(c);
    }
    return false;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

std::string InputField::Filtered(std::string_view kept, std::string_view text) const {
    std::string result(kept);
    std::size_t glyphs = CountGlyphs(result);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Keep or drop a multi-byte character whole.
        std::size_t length = 1;
        while (i + length < text.size() && IsContinuationByte(text[i + length])) ++length;
        // The limit counts glyphs, including those already kept. The first byte decides for the
        // whole character.
        const bool fits = characterLimit_ == 0 || glyphs < characterLimit_;
        if (fits && Accepts(contentType_, result, c)) {
            result.append(text.substr(i, length));
            ++glyphs;
        }
        // The loop's own increment adds the last step.
        i += length - 1;
    }
    return result;
}

void InputField::Apply(std::string text, bool notify) {
    if (text == text_) {
        // Unchanged text is shown again because its display may differ, as when the content type
        // becomes Password.
        ShowText();
        return;
    }
    text_ = std::move(text);
    ShowText();
    // Listeners run last, when the stored text and the display already agree.
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string_view text) {
    std::string accepted = Filtered({}, text);
    // Filtering from nothing can only drop bytes, so equal sizes mean that everything was kept.
    if (accepted.size() != text.size())
        log::Warning("InputField '" + gameObject().name() + "': \"" + std::string(text) + "\" does not fit; kept \"" +
                     accepted + "\"");
    Apply(std::move(accepted), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) { Apply(Filtered({}, text), false); }

void InputField::SetContentType(InputContentType type) {
    contentType_ = type;
    // Filtering again can shorten the text: "a1b2" becomes "12" under IntegerNumber, with a
    // warning and a change event. The copy keeps the argument from pointing into text_ while it is
    // replaced.
    SetText(std::string(text_));
}

void InputField::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    SetText(std::string(text_));
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = MakeHandle(text);
    // With rich text off, typed markup appears as plain characters.
    if (text != nullptr) text->SetRichText(false);
    ShowText();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = MakeHandle(placeholder);
    ShowText();
}

std::string InputField::displayText() const {
    if (contentType_ != InputContentType::Password) return text_;
    // One star per glyph, not per byte, so a two-byte "é" shows a single star.
    return std::string(CountGlyphs(text_), '*');
}

void InputField::ShowText() const {
    if (Text* shown = textComponent_.get()) shown->SetText(displayText());
    if (Text* placeholder = placeholder_.get()) placeholder->SetEnabled(text_.empty());
}

bool InputField::isFocused() const {
    const UiModule* module = engine().GetModule<UiModule>();
    return module != nullptr && module->focusedInput() == this;
}

void InputField::Focus() {
    UiModule* module = engine().GetModule<UiModule>();
    if (module == nullptr) {
        log::Warning("InputField '" + gameObject().name() + "' cannot take focus: the engine has no UI module");
        return;
    }
    module->Focus(this);
}

void InputField::Unfocus() {
    // Without this check, an unfocused field would take the focus away from another one. It also
    // establishes that the module exists for the next line.
    if (!isFocused()) return;
    engine().GetModule<UiModule>()->Focus(nullptr);
}

// Characters that do not fit are dropped silently here, unlike in SetText.
void InputField::Type(std::string_view typed) { Apply(Filtered(text_, typed), true); }

void InputField::DeleteBackward() {
    if (text_.empty()) return;
    // Steps back to the first byte of the last character. For "aé", three bytes, cut goes from 2
    // to 1 and "a" remains.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && IsContinuationByte(text_[cut])) --cut;
    Apply(text_.substr(0, cut), true);
}

void InputField::OnPointerClick(const PointerEventData& event) {
    if (event.button == PointerButton::Left && IsInteractable()) Focus();
}

// A disabled field must not go on receiving keys, so it gives up its focus.
void InputField::OnDisable() { Unfocus(); }

}  // namespace engine
