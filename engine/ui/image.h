#pragma once
// A tinted sprite, by the sprite's id; with no sprite the renderer draws a plain rectangle. The
// fill shows only the left part of the image: 0 shows nothing, 1 all of it.

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    explicit Image(GameObject& owner) : Graphic(owner) {}

    const std::string& spriteId() const { return spriteId_; }
    void SetSpriteId(std::string id) { spriteId_ = std::move(id); }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number is refused with a warning.
    void SetFillAmount(float amount);

private:
    std::string spriteId_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
