/*
 * Answers whether an element's rectangles may have moved by comparing a cheap reading of stamps
 * and counters with the one kept from the last look. The reading is taken through cached raw
 * pointers, so a look first collects them again whenever the element, the engine or either epoch
 * differs. The new reading is then stored whatever the outcome, which is why a change is reported
 * once.
 */
#include "engine/ui/rect_layout_watch.h"

#include <algorithm>

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_settings.h"

namespace engine {

bool RectLayoutWatch::Changed(const Engine& engine, const GameObject& element) {
    const bool sameObjects = watched_ == &element && engine_ == &engine &&
                             last_.objectSetEpoch == engine.objectSetEpoch() &&
                             last_.hierarchyEpoch == engine.hierarchyEpoch();
    // Has to come before Read, which dereferences the collected pointers: after an epoch moved
    // they may name objects or components that are gone.
    if (!sameObjects) Collect(element);
    const Reading now = Read(engine);
    // A different element can give an equal reading, so the identity test counts on its own.
    const bool changed = !sameObjects || !(now == last_);
    engine_ = &engine;
    watched_ = &element;
    last_ = now;
    return changed;
}

void RectLayoutWatch::Collect(const GameObject& element) {
    transforms_.clear();
    rects_.clear();
    canvases_.clear();
    const auto add = [this](const Transform& transform) {
        transforms_.push_back(&transform);
        const GameObject& object = transform.gameObject();
        if (const auto* rect = object.GetComponent<RectTransform>()) rects_.push_back(rect);
        if (const auto* canvas = object.GetComponent<Canvas>()) canvases_.push_back(canvas);
    };
    for (const Transform* t = &element.transform(); t != nullptr; t = t->parent()) add(*t);
    for (const Transform* child : element.transform().children()) add(*child);
}

RectLayoutWatch::Reading RectLayoutWatch::Read(const Engine& engine) const {
    Reading reading;
    reading.screenSize = UiSettingsOf(engine).screenSize;
    reading.objectSetEpoch = engine.objectSetEpoch();
    reading.hierarchyEpoch = engine.hierarchyEpoch();
    for (const Transform* transform : transforms_)
        reading.newestTransformWrite = std::max(reading.newestTransformWrite, transform->changeStamp());
    // Revisions only grow, so their sum changes whenever one of them does.
    for (const RectTransform* rect : rects_) reading.revisions += rect->revision();
    for (const Canvas* canvas : canvases_) reading.revisions += canvas->revision();
    return reading;
}

}  // namespace engine
