#pragma once
// Where UI elements are on the screen. Every element has its own units: a frame maps them to
// screen pixels (screen = origin + scale * local), and its rectangle is given in those units with
// the origin at its pivot. A root canvas's units are canvas units; each element's scale (its
// transform's local scale) multiplies its frame and so its whole subtree.

#include "engine/math/vector.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

struct RectFrame {
    Vector2 origin;
    Vector2 scale{1.0f, 1.0f};

    constexpr Vector2 ToScreen(Vector2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
    // Only meaningful when neither scale is zero; callers check CanInvert first.
    constexpr Vector2 ToLocal(Vector2 screen) const { return {(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y}; }
    constexpr bool CanInvert() const { return scale.x != 0.0f && scale.y != 0.0f; }
    constexpr UiRect ToScreen(const UiRect& local) const {
        const Vector2 min = ToScreen(local.min());
        return UiRect{min.x, min.y, local.width * scale.x, local.height * scale.y}.Normalized();
    }
};

struct RectGeometry {
    // In the element's own units.
    UiRect localRect;
    RectFrame frame;

    constexpr UiRect screenRect() const { return frame.ToScreen(localRect); }
};

// The whole screen in pixels: what an element outside any canvas is laid out in.
RectGeometry ScreenGeometry(Vector2 screenSize);
RectGeometry CanvasGeometry(const Canvas& canvas, Vector2 screenSize);
RectGeometry ChildGeometry(const RectTransform& child, const RectGeometry& parent);
// One step of a walk down the tree: a root canvas restarts from the screen, a rect transform
// places itself in its parent, and a plain object passes its parent's geometry through.
RectGeometry StepGeometry(const GameObject& object, const RectGeometry& parent, Vector2 screenSize);
// The geometry of any object, walked down from its root.
RectGeometry GeometryOf(const GameObject& object, Vector2 screenSize);

}  // namespace engine
