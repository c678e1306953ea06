#pragma once
// The root of a screen's UI tree. A root canvas (one with no canvas above it) covers the whole
// screen; its children are laid out in canvas units, which are screen pixels divided by the scale
// factor. Root canvases draw in sortOrder (ties: creation order), and the one drawn last is on top.
// A canvas nested in another one is laid out like any other element and does not sort on its own.

#include "engine/kernel/component.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas final : public Component {
public:
    explicit Canvas(GameObject& owner) : Component(owner) {}

    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    float scaleFactor() const { return scaleFactor_; }
    // Must be finite and above zero; anything else is refused with a warning.
    void SetScaleFactor(float factor);

    // No canvas on any object above this one.
    bool IsRootCanvas() const;
    // The screen in canvas units.
    Vector2 size() const;

private:
    int sortOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
