/*
 * Keeps a text's settings and parses its string only when the runs are needed. Setters mark the
 * cached runs as stale, and parsed() rebuilds them on the next request. Sizes are measured from
 * those runs on every call, so new font metrics take effect without a stale mark.
 */
#include "engine/ui/text.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_module.h"

namespace engine {

void Text::SetText(std::string text) {
    text_ = std::move(text);
    parsedValid_ = false;
}

void Text::SetFontSize(float size) {
    // NaN compares false with everything, so the second test alone would let it through.
    if (!std::isfinite(size) || size <= 0.0f) {
        log::Warning("Text '" + gameObject().name() + "': font size " + std::to_string(size) + " refused; it stays " +
                     std::to_string(fontSize_));
        return;
    }
    fontSize_ = size;
    parsedValid_ = false;
}

void Text::SetRichText(bool rich) {
    richText_ = rich;
    parsedValid_ = false;
}

const ParsedText& Text::parsed() const {
    // The text's own setters do not see colour changes, so the colour is compared here instead.
    // The returned reference is to the cache, and a later rebuild overwrites what it shows.
    if (!parsedValid_ || !(parsedColor_ == color())) {
        const TextRunStyle base{color(), false, fontSize_};
        parsed_ = richText_ ? ParseMarkup(text_, base) : ParsePlainText(text_, base);
        parsedColor_ = color();
        parsedValid_ = true;
    }
    return parsed_;
}

Vector2 Text::preferredSize() const {
    if (const UiModule* module = engine().GetModule<UiModule>()) return preferredSize(module->fontMetrics());
    return preferredSize(FixedFontMetrics{});
}

Vector2 Text::preferredSize(const FontMetrics& metrics) const { return MeasureText(parsed(), fontSize_, metrics); }

}  // namespace engine
