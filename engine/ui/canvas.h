#pragma once
// The root of a screen's UI tree. A root canvas (one with no canvas above it) covers the whole
// screen; its children are laid out in canvas units, which are screen pixels divided by the scale
// factor, fixed or taken from a scaler as the screen changes. Root canvases draw in sortOrder
// (ties: creation order), and the one drawn last is on top.
// A canvas nested in another one is laid out like any other element and does not sort on its own.

#include <cstdint>
#include <optional>

#include "engine/kernel/component.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {

class Canvas final : public Component {
public:
    explicit Canvas(GameObject& owner) : Component(owner) {}

    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // The scaler's factor for the current screen while a scaler is set, else the fixed one.
    float scaleFactor() const;
    // Must be finite and above zero; anything else is refused with a warning. Clears the scaler.
    void SetScaleFactor(float factor);
    // Scales the canvas with the screen from now on; a scaler with a problem is refused with a
    // warning.
    void SetScaler(const CanvasScaler& scaler);
    const std::optional<CanvasScaler>& scaler() const { return scaler_; }

    // Counts the changes of the fixed factor and of the scaler.
    std::uint64_t revision() const { return revision_; }

    // No canvas on any object above this one.
    bool IsRootCanvas() const;
    // The screen in canvas units.
    Vector2 size() const;

private:
    int sortOrder_ = 0;
    float scaleFactor_ = 1.0f;
    std::optional<CanvasScaler> scaler_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
