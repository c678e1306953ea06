/*
 * Finds the element under a point by walking the tree in draw order and letting each later hit
 * replace the earlier one.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/kernel/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {
bool HitsGraphic(const UiNode& node, Vector2 point) {
    for (const Graphic* graphic : node.object.GetComponents<Graphic>())
        if (graphic->enabled() && graphic->raycastTarget() && node.geometry.screenRect().Contains(point)) return true;
    return false;
}
}  // namespace

std::optional<UiHit> RaycastUi(const Engine& engine, Vector2 screenSize, Vector2 point) {
    std::optional<UiHit> topmost;
    VisitUiTree(engine, screenSize, [&](const UiNode& node) {
        // Groups only ever turn blocking off for the whole subtree below them.
        if (!node.groups.blocksRaycasts) return false;
        // A miss still walks on into the children, since a child's rectangle may reach outside its
        // parent's.
        if (HitsGraphic(node, point)) topmost = UiHit{&node.object, node.groups.interactable};
        return true;
    });
    return topmost;
}

}  // namespace engine
