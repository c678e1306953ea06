#pragma once
// A small headless UI world for tests: an engine with a UI module, helpers that build elements
// placed by screen rectangle, and a component that records every pointer event it receives.

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine::testing {

class UiTestScene {
public:
    explicit UiTestScene(Vector2 screenSize = {1280.0f, 720.0f});

    GameObject& AddCanvas(const std::string& name, int sortOrder = 0);
    // An element whose rectangle, in its parent's units, has its bottom-left corner at (x, y).
    GameObject& AddElement(const std::string& name, GameObject& parent, UiRect rect);
    // The same with an Image, so the pointer can hit it.
    GameObject& AddPanel(const std::string& name, GameObject& parent, UiRect rect);

    Engine engine;
    UiModule& ui;
    PointerDriver driver;
};

// Writes "<kind> <object>" for every event, with the delta for drags and the button for
// down, up and click when it is not the left one.
class EventRecorder final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler,
                            public IPointerEnterHandler,
                            public IPointerExitHandler {
public:
    EventRecorder(GameObject& owner, std::vector<std::string>& log) : Component(owner), log_(&log) {}

    void OnPointerDown(const PointerEventData& event) override { Write("down", event, true); }
    void OnPointerUp(const PointerEventData& event) override { Write("up", event, true); }
    void OnPointerClick(const PointerEventData& event) override { Write("click", event, true); }
    void OnBeginDrag(const PointerEventData& event) override { Write("begin-drag", event, false); }
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override { Write("end-drag", event, false); }
    void OnPointerEnter(const PointerEventData& event) override { Write("enter", event, false); }
    void OnPointerExit(const PointerEventData& event) override { Write("exit", event, false); }

private:
    void Write(const char* kind, const PointerEventData& event, bool withButton);

    std::vector<std::string>* log_;
};

std::string Describe(const UiRect& rect);

}  // namespace engine::testing
