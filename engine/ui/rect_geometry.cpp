/*
 * Finds where a UI element lies by applying one step per ancestor, starting from the screen.
 * GeometryOf recurses up to the root, then runs StepGeometry on the way back, so each step gets
 * its parent's finished geometry. Nothing is cached, so a query costs more the deeper the object
 * sits.
 */
#include "engine/ui/rect_geometry.h"

#include "engine/kernel/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
constexpr Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Null for a canvas that is not a root, so StepGeometry goes on to treat that object by its rect
// transform.
const Canvas* RootCanvasOn(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}
}  // namespace

RectGeometry ScreenGeometry(Vector2 screenSize) { return {UiRect{0.0f, 0.0f, screenSize.x, screenSize.y}, RectFrame{}}; }

// With a factor of 2, a 1280x720 screen becomes 640x360 canvas units, each two pixels wide.
RectGeometry CanvasGeometry(const Canvas& canvas, Vector2 screenSize) {
    const float factor = canvas.scaleFactor();
    return {UiRect{0.0f, 0.0f, screenSize.x / factor, screenSize.y / factor}, RectFrame{{}, {factor, factor}}};
}

RectGeometry ChildGeometry(const RectTransform& child, const RectGeometry& parent) {
    const UiRect& area = parent.localRect;
    const Vector2 anchorMinPos = area.min() + Mul(child.anchorMin(), area.size());
    const Vector2 anchorMaxPos = area.min() + Mul(child.anchorMax(), area.size());
    const Vector2 span = anchorMaxPos - anchorMinPos;
    const Vector2 size = span + child.sizeDelta();
    // With a parent 200 wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5, span is 200, size is
    // 180 and the pivot lands 100 from the left edge.
    const Vector2 pivotPos = anchorMinPos + Mul(span, child.pivot()) + child.anchoredPosition();

    RectGeometry geometry;
    geometry.frame.origin = parent.frame.ToScreen(pivotPos);
    geometry.frame.scale = Mul(parent.frame.scale, child.scale());
    // Starting at minus size times pivot puts the pivot at local zero, the point that ToScreen
    // maps to frame.origin.
    const Vector2 min = -Mul(size, child.pivot());
    geometry.localRect = UiRect{min.x, min.y, size.x, size.y};
    return geometry;
}

RectGeometry StepGeometry(const GameObject& object, const RectGeometry& parent, Vector2 screenSize) {
    if (const Canvas* canvas = RootCanvasOn(object)) return CanvasGeometry(*canvas, screenSize);
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return ChildGeometry(*rect, parent);
    return parent;
}

RectGeometry GeometryOf(const GameObject& object, Vector2 screenSize) {
    const Transform* parent = object.transform().parent();
    const RectGeometry above = parent != nullptr ? GeometryOf(parent->gameObject(), screenSize) : ScreenGeometry(screenSize);
    return StepGeometry(object, above, screenSize);
}

}  // namespace engine
