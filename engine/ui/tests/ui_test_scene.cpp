/*
 * Builds the small UI world the tests run in and turns events and rectangles into strings they can
 * compare. Canvases are created without a parent, and elements and panels are then hung below them
 * or below each other. The event recorder appends to a log owned by the test, which must outlive
 * it.
 */
#include "engine/ui/tests/ui_test_scene.h"

#include <cmath>
#include <sstream>

namespace engine::testing {

// The members are initialised in the order they are declared: the engine must exist before the
// module is added to it, and the driver needs both.
UiTestScene::UiTestScene(Vector2 screenSize)
    : ui(engine.AddModule<UiModule>(engine, UiSettings{screenSize, 10.0f, 8})), driver(engine, ui) {}

GameObject& UiTestScene::AddCanvas(const std::string& name, int sortOrder) {
    GameObject& object = engine.CreateGameObject(name);
    object.AddComponent<Canvas>().SetSortOrder(sortOrder);
    return object;
}

GameObject& UiTestScene::AddElement(const std::string& name, GameObject& parent, UiRect rect) {
    GameObject& object = engine.CreateGameObject(name, &parent.transform());
    auto& layout = object.AddComponent<RectTransform>();
    // With both anchors and the pivot at the parent's bottom-left corner, the anchored position is
    // the element's own bottom-left corner and the size delta is its full size.
    layout.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    layout.SetPivot({0.0f, 0.0f});
    layout.SetAnchoredPosition({rect.x, rect.y});
    layout.SetSizeDelta({rect.width, rect.height});
    return object;
}

GameObject& UiTestScene::AddPanel(const std::string& name, GameObject& parent, UiRect rect) {
    GameObject& object = AddElement(name, parent, rect);
    object.AddComponent<Image>();
    return object;
}

void EventRecorder::OnDrag(const PointerEventData& event) {
    std::ostringstream line;
    line << "drag " << gameObject().name() << " (" << event.delta.x << "," << event.delta.y << ")";
    log_->push_back(line.str());
}

void EventRecorder::Write(const char* kind, const PointerEventData& event, bool withButton) {
    std::string line = std::string(kind) + " " + gameObject().name();
    // The left button adds nothing, so a plain "click Shop" means a left click.
    if (withButton && event.button == PointerButton::Right) line += " right";
    if (withButton && event.button == PointerButton::Middle) line += " middle";
    log_->push_back(line);
}

std::string Describe(const UiRect& rect) {
    std::ostringstream text;
    // Adding zero turns -0 into 0, which reads the same.
    text << "(" << rect.x + 0.0f << ", " << rect.y + 0.0f << ", " << rect.width + 0.0f << " x " << rect.height + 0.0f << ")";
    return text.str();
}

}  // namespace engine::testing
