#pragma once
// A UI text: its string (with inline markup unless richText is off, see text_markup.h), base
// colour and font size, alignment in its rectangle, and an optional four-corner colour gradient
// the renderer spreads over the text. Preferred sizes are those of the text as shown, markup
// removed, measured with the UI module's font metrics (fixed metrics without a module).

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/corner_gradient.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/text_markup.h"

namespace engine {

class Text final : public Graphic {
public:
    explicit Text(GameObject& owner) : Graphic(owner) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    // Must be finite and above zero; anything else is refused with a warning.
    void SetFontSize(float size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool richText() const { return richText_; }
    void SetRichText(bool rich);

    const std::optional<CornerGradient>& gradient() const { return gradient_; }
    void SetGradient(const CornerGradient& gradient) { gradient_ = gradient; }
    void ClearGradient() { gradient_.reset(); }

    // The runs as parsed with the current colour and size.
    const ParsedText& parsed() const;
    const std::vector<TextRun>& runs() const { return parsed().runs; }
    const std::string& plainText() const { return parsed().plainText; }

    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
    Vector2 preferredSize() const;
    Vector2 preferredSize(const FontMetrics& metrics) const;

private:
    std::string text_;
    float fontSize_ = 14.0f;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool richText_ = true;
    std::optional<CornerGradient> gradient_;

    // Parsing is cached; the key is what the runs depend on.
    mutable ParsedText parsed_;
    mutable bool parsedValid_ = false;
    mutable Color parsedColor_;
};

}  // namespace engine
