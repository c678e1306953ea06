/*
 * Decodes UTF-8 in one pass: the lead byte gives the length and the first bits, and each
 * continuation byte adds six more.
 */
#include "engine/render/utf8.h"

namespace engine {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            value = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            value = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            value = lead & 0x07u;
        } else {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // The last byte is at i + extra, so a sequence cut off by the end of the text fails before
        // the loop reads past it.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else value = (value << 6) | (next & 0x3Fu);
        }
        // Overlong forms and surrogates are not text either.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the 0x80 a two-byte form must reach, and are refused.
        if (valid && (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(kReplacementCharacter);
            // Only the lead byte is skipped, so intact text after it survives: E2 41 gives U+FFFD,
            // then "A".
            ++i;
            continue;
        }
        out.push_back(value);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
