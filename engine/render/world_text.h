#pragma once
// Text placed in the world: a sign over a stall, a name tag over a head. It stands at its
// object's position and, by default, turns to face the camera; with facing off it lies in its
// object's x-y plane, readable from behind the object's forward axis. Inline colour markup works
// as in the UI (<color=...>, <b>, <size=N> with N in world units). The size is the height of the
// font's em in metres.

#include <string>

#include "engine/kernel/component.h"
#include "engine/math/color.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/text_markup.h"

namespace engine {

class WorldText final : public Component {
public:
    explicit WorldText(GameObject& owner, std::string text = {}) : Component(owner), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float size() const { return size_; }
    // Finite and above zero; anything else is refused with a warning.
    void SetSize(float metres);
    // Where the object's position sits in the text's block; the middle by default.
    TextAlignment anchor() const { return anchor_; }
    void SetAnchor(TextAlignment anchor) { anchor_ = anchor; }
    bool facesCamera() const { return facesCamera_; }
    void SetFacesCamera(bool faces) { facesCamera_ = faces; }
    // A name tag that its owner turns to the camera itself (facing off): laid out like a
    // camera-facing tag, kept whole inside the window, rather than as a sign on a wall.
    bool tag() const { return tag_; }
    void SetTag(bool tag) { tag_ = tag; }
    // How tall the em may look on screen, in pixels of a 720-pixel-high window (scaled with the
    // window): a far label is drawn larger, a near one smaller, to stay in this range. A largest
    // of 0 leaves near labels their world size. Refused with a warning unless 0 <= smallest and
    // (largest is 0 or largest >= smallest), all finite.
    float minScreenHeight() const { return minScreenHeight_; }
    float maxScreenHeight() const { return maxScreenHeight_; }
    void SetScreenHeightRange(float smallest, float largest);

    ParsedText Parsed() const { return ParseMarkup(text_, {color_, false, size_}); }

private:
    std::string text_;
    Color color_ = Color::White();
    float size_ = 0.5f;
    TextAlignment anchor_ = TextAlignment::MiddleCenter;
    bool facesCamera_ = true;
    bool tag_ = false;
    float minScreenHeight_ = 14.0f;
    float maxScreenHeight_ = 60.0f;
};

}  // namespace engine
