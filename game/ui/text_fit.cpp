#include "game/ui/text_fit.h"

#include <algorithm>
#include <string>

namespace Game01::Scripts::UI {

namespace {

constexpr float kSizeStep = 1.0f;
constexpr const char* kEllipsis = "...";

// The byte length of the longest prefix that ends on a character boundary (UTF-8 aware).
std::size_t ShorterPrefix(const std::string& text, std::size_t length) {
    if (length == 0) return 0;
    --length;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u) --length;
    return length;
}

}  // namespace

bool SetFittedText(engine::Text& label, const std::string& text, float fontSize, float width, float smallestSize) {
    smallestSize = std::min(smallestSize, fontSize);
    label.SetFontSize(fontSize);
    label.SetText(text);
    for (float size = fontSize; label.preferredWidth() > width && size - kSizeStep >= smallestSize;) {
        size -= kSizeStep;
        label.SetFontSize(size);
    }
    if (label.preferredWidth() <= width) return true;
    // Still too wide at the smallest size: cut, keeping as much of the front as fits.
    std::string trimmed = text;
    for (std::size_t length = ShorterPrefix(text, text.size()); length > 0; length = ShorterPrefix(text, length)) {
        trimmed = text.substr(0, length);
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        label.SetText(trimmed + kEllipsis);
        if (label.preferredWidth() <= width) return false;
    }
    label.SetText(kEllipsis);
    return false;
}

}  // namespace Game01::Scripts::UI
