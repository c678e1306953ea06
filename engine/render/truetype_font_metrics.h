#pragma once
// The UI's font metrics from real fonts, so that layout measures text exactly as the renderer
// draws it: widths from advances and kerning, line height from the font's ascent, descent and gap.

#include <memory>

#include "engine/ui/font_metrics.h"

namespace engine {

class TrueTypeFont;

class TrueTypeFontMetrics final : public FontMetrics {
public:
    // `bold` may be null: bold text is then measured with the regular face.
    TrueTypeFontMetrics(std::shared_ptr<const TrueTypeFont> regular, std::shared_ptr<const TrueTypeFont> bold);

    float LineWidth(std::string_view text, float size, bool bold) const override;
    float LineHeight(float size) const override;

private:
    std::shared_ptr<const TrueTypeFont> regular_;
    std::shared_ptr<const TrueTypeFont> bold_;
};

}  // namespace engine
