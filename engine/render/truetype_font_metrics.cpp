/*
 * Answers the UI's width and height queries from loaded fonts; `regular` must not be null.
 */
#include "engine/render/truetype_font_metrics.h"

#include "engine/render/truetype_font.h"

namespace engine {

TrueTypeFontMetrics::TrueTypeFontMetrics(std::shared_ptr<const TrueTypeFont> regular, std::shared_ptr<const TrueTypeFont> bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {}

float TrueTypeFontMetrics::LineWidth(std::string_view text, float size, bool bold) const {
    const TrueTypeFont& face = bold && bold_ != nullptr ? *bold_ : *regular_;
    return face.LineWidth(text, size);
}

// The regular face sets the height for bold text too, so mixed runs share one line height.
float TrueTypeFontMetrics::LineHeight(float size) const { return regular_->LineHeight(size); }

}  // namespace engine
