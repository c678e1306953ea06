/*
 * Walks the UI depth first from each root canvas, parents before children. Geometry and group
 * state are worked out on the way down: a node's values come from its parent's and are handed to
 * its own children, so a visitor need not climb the tree.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/kernel/engine.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

void VisitSubtree(GameObject& object, const RectGeometry& parentGeometry, const GroupState& parentGroups,
                  const Canvas& canvas, Vector2 screenSize, const std::function<bool(const UiNode&)>& visit) {
    // Stopping here skips the whole subtree, so nothing below an inactive or dying object is
    // visited.
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    const UiNode node{object, StepGeometry(object, parentGeometry, screenSize), CombineGroups(parentGroups, object), canvas};
    if (!visit(node)) return;
    // A handler may reparent while we walk; walk a copy of the children.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) VisitSubtree(child->gameObject(), node.geometry, node.groups, canvas, screenSize, visit);
}

}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder(const Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (canvas->enabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // Lower orders come first and so end up underneath: 0 is drawn before 5.
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->gameObject().instanceId() < b->gameObject().instanceId();
    });
    return canvases;
}

void VisitUiTree(const Engine& engine, Vector2 screenSize, const std::function<bool(const UiNode&)>& visit) {
    for (const Canvas* canvas : RootCanvasesInDrawOrder(engine)) {
        GameObject& root = canvas->gameObject();
        // A root canvas may sit below an ordinary object, so group state starts from its
        // ancestors, while geometry starts from the screen.
        const GroupState above = root.transform().parent() != nullptr
                                     ? GroupStateOf(root.transform().parent()->gameObject())
                                     : GroupState{};
        VisitSubtree(root, ScreenGeometry(screenSize), above, *canvas, screenSize, visit);
    }
}

}  // namespace engine
