#pragma once
// A one-line text entry. A left click focuses it; while focused, the UI module routes typed text,
// backspace and submit to it; pressing anywhere else ends the edit. The content type filters what
// it accepts, typed or set from code (what code sets that does not fit is dropped with a warning).
// Its text component shows the text exactly as typed (masked for passwords), and its placeholder,
// when set, shows only while the text is empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/kernel/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class InputContentType : std::uint8_t {
    Standard,       // anything but control characters
    IntegerNumber,  // digits, with one leading minus sign
    DecimalNumber,  // digits and one decimal point, with one leading minus sign
    Alphanumeric,   // ASCII letters and digits
    Password,       // like Standard, shown as '*'
};

class InputField final : public Selectable, public IPointerClickHandler {
public:
    explicit InputField(GameObject& owner) : Selectable(owner) {}

    const std::string& text() const { return text_; }
    // Raises onValueChanged when the accepted text differs from the old one.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    InputContentType contentType() const { return contentType_; }
    // Filters the current text again.
    void SetContentType(InputContentType type);
    // Glyphs at most; 0 for no limit.
    std::size_t characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);
    // What the text component shows.
    std::string displayText() const;

    bool isFocused() const;
    void Focus();
    // Ends the edit: onEndEdit when it was focused.
    void Unfocus();

    // Keyboard input while focused (the UI module calls these).
    void Type(std::string_view typed);
    void DeleteBackward();
    void Submit() { Unfocus(); }
    // Called by the UI module when focus leaves this field.
    void EndEdit() { onEndEdit_.Invoke(text_); }

    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override;

private:
    // `kept` followed by the characters of `text` that the content type and the limit accept.
    std::string Filtered(std::string_view kept, std::string_view text) const;
    void Apply(std::string text, bool notify);
    void ShowText() const;

    std::string text_;
    InputContentType contentType_ = InputContentType::Standard;
    std::size_t characterLimit_ = 0;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
    Handle<Text> textComponent_;
    Handle<Text> placeholder_;
};

}  // namespace engine
