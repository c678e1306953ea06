#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors, like a layout
// spring: anchorMin and anchorMax are fractions of the parent's rectangle, sizeDelta is what the
// element adds to the distance between its anchors, and anchoredPosition puts its pivot relative
// to the anchors' reference point. The object's Transform keeps the hierarchy, the sibling order
// (which is the draw order) and the scale; its position is not used by the UI.

#include <cstddef>
#include <cstdint>

#include "engine/kernel/component.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform final : public Component {
public:
    explicit RectTransform(GameObject& owner) : Component(owner) {}

    // Setters refuse values that are not finite, with a warning.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    // The transform's local scale in x and y.
    Vector2 scale() const;
    void SetScale(Vector2 scale);

    // Computed now from the root canvas down.
    RectGeometry geometry() const;
    UiRect screenRect() const;
    // The rectangle in the element's own units (origin at the pivot) and its size.
    UiRect rect() const { return geometry().localRect; }
    Vector2 size() const { return rect().size(); }
    // The pivot in screen pixels, and the anchored position that puts it on a screen point.
    Vector2 screenPosition() const;
    void SetScreenPosition(Vector2 screenPoint);

    // Counts the changes of the element's own values (anchors, pivot, anchored position, size);
    // its scale is the transform's, whose change stamp tells of it.
    std::uint64_t revision() const { return revision_; }

    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    // Whether the value is finite; an accepted one counts as a change.
    bool Accept(Vector2 value, const char* what);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    std::uint64_t revision_ = 0;
};

}  // namespace engine
