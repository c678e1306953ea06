#pragma once
// A walk over the retained UI in draw order: root canvases by sort order (ties in creation order),
// and within a canvas each active object before its children, children in sibling order. The
// object visited last is drawn on top. Raycasts and the render list both walk this way.

#include <functional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_geometry.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;

struct UiNode {
    GameObject& object;
    RectGeometry geometry;
    GroupState groups;
    const Canvas& canvas;
};

// Active, enabled root canvases in draw order.
std::vector<Canvas*> RootCanvasesInDrawOrder(const Engine& engine);
// `visit` returns whether to walk into the node's children.
void VisitUiTree(const Engine& engine, Vector2 screenSize, const std::function<bool(const UiNode&)>& visit);

}  // namespace engine
