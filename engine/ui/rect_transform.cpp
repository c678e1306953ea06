/*
 * Stores the anchor values of a UI element and turns them into screen rectangles on demand.
 * Setters pass through Accept, which drops non-finite input and counts accepted input in the
 * revision that layout watchers compare. Nothing computed is cached: each geometry query works
 * from the current values and the current screen size.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"
#include "engine/ui/ui_settings.h"

namespace engine {

bool RectTransform::Accept(Vector2 value, const char* what) {
    if (std::isfinite(value.x) && std::isfinite(value.y)) {
        ++revision_;
        return true;
    }
    log::Warning("RectTransform '" + gameObject().name() + "': " + what + " (" + std::to_string(value.x) + ", " +
                 std::to_string(value.y) + ") is not finite and was ignored");
    return false;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (Accept(anchor, "anchorMin")) anchorMin_ = anchor;
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (Accept(anchor, "anchorMax")) anchorMax_ = anchor;
}
// Each corner is checked by itself, so a refused one leaves the other applied; two accepted
// corners raise the revision by two.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetPivot(Vector2 pivot) {
    if (Accept(pivot, "pivot")) pivot_ = pivot;
}
void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (Accept(position, "anchoredPosition")) anchoredPosition_ = position;
}
void RectTransform::SetSizeDelta(Vector2 size) {
    if (Accept(size, "sizeDelta")) sizeDelta_ = size;
}

Vector2 RectTransform::scale() const {
    const Vector3 scale = transform().localScale();
    return {scale.x, scale.y};
}

void RectTransform::SetScale(Vector2 scale) {
    if (!Accept(scale, "scale")) return;
    // The UI scales in x and y only, so the transform's z scale is written back as it was.
    transform().SetLocalScale({scale.x, scale.y, transform().localScale().z});
}

RectGeometry RectTransform::geometry() const { return GeometryOf(gameObject(), UiSettingsOf(engine()).screenSize); }

UiRect RectTransform::screenRect() const { return geometry().screenRect(); }

Vector2 RectTransform::screenPosition() const { return geometry().frame.origin; }

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    if (!Accept(screenPoint, "screen position")) return;
    const Transform* parent = transform().parent();
    const Vector2 screenSize = UiSettingsOf(engine()).screenSize;
    // An element without a parent is placed in the screen itself, as if that were its parent's
    // rectangle.
    const RectGeometry above = parent != nullptr ? GeometryOf(parent->gameObject(), screenSize) : ScreenGeometry(screenSize);
    if (!above.frame.CanInvert()) {
        log::Warning("RectTransform '" + gameObject().name() + "': its parent is scaled to zero, so no anchored "
                     "position puts it on a screen point");
        return;
    }
    // The pivot moves by exactly as much as the anchored position does.
    const Vector2 current = above.frame.ToLocal(screenPosition());
    // Only the difference is added, so anchors and pivot need no working out. With the pivot at
    // (100, 100) in the parent's units and the target at (250, 100), the anchored position grows
    // by (150, 0).
    anchoredPosition_ += above.frame.ToLocal(screenPoint) - current;
}

std::size_t RectTransform::siblingIndex() const { return transform().GetSiblingIndex(); }

void RectTransform::SetSiblingIndex(std::size_t index) { transform().SetSiblingIndex(index); }

void RectTransform::SetAsLastSibling() {
    const Transform* parent = transform().parent();
    if (parent != nullptr) transform().SetSiblingIndex(parent->childCount());
}

}  // namespace engine
