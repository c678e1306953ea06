#include "engine/ui/vertical_layout_group.h"

#include <vector>

#include "engine/kernel/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float VerticalLayoutGroup::Apply() {
    std::vector<RectTransform*> items;
    for (const Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.IsDestroyPending()) continue;
        if (RectTransform* rect = object.GetComponent<RectTransform>()) items.push_back(rect);
    }

    float used = padding_.top;
    for (std::size_t i = 0; i < items.size(); ++i) {
        RectTransform& item = *items[i];
        if (i > 0) used += spacing_;
        const float height = item.sizeDelta().y;
        const Vector2 pivot = item.pivot();
        // Anchored to the group's top edge (and, when stretching, to both side edges), so the
        // placement holds whatever the group's own size is.
        if (controlChildWidth_) {
            item.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            item.SetSizeDelta({-(padding_.left + padding_.right), height});
            item.SetAnchoredPosition({padding_.left - (padding_.left + padding_.right) * pivot.x, -(used + height * (1.0f - pivot.y))});
        } else {
            item.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            item.SetAnchoredPosition({padding_.left + item.sizeDelta().x * pivot.x, -(used + height * (1.0f - pivot.y))});
        }
        used += height;
    }
    used += padding_.bottom;

    if (fitContentHeight_) {
        if (RectTransform* own = gameObject().GetComponent<RectTransform>()) {
            // Only the part of the height that the anchors do not already give.
            const float anchored = own->anchorMax().y != own->anchorMin().y ? own->size().y - own->sizeDelta().y : 0.0f;
            own->SetSizeDelta({own->sizeDelta().x, used - anchored});
        }
    }
    return used;
}

}  // namespace engine
