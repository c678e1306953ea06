/*
 * Each renderer's alpha is recorded when it is first met, and every later write is that record
 * times the factor, until Restore writes the records back and empties the list.
 */
#include "game/character/controls/model_fade.h"

#include <algorithm>

#include "engine/kernel/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace Vellotrix::Components {

void ModelFade::Restore() {
    for (auto& [handle, own] : faded_) {
        // A renderer destroyed while faded gives null here and is skipped.
        if (engine::MeshRenderer* renderer = handle.get()) {
            engine::Color color = renderer->color();
            color.a = own;
            renderer->SetColor(color);
        }
    }
    faded_.clear();
    character_ = {};
    alpha_ = 1.0f;
}

void ModelFade::Apply(engine::GameObject* character, float alpha) {
    // Shapes of the previous character must get their alpha back before the list serves another
    // one.
    if (character != character_.get()) Restore();
    if (character == nullptr || alpha >= 1.0f) {
        Restore();
        return;
    }
    character_ = engine::MakeHandle(*character);
    alpha_ = std::max(alpha, 0.0f);
    for (engine::MeshRenderer* renderer : character->GetComponentsInChildren<engine::MeshRenderer>()) {
        auto known = std::find_if(faded_.begin(), faded_.end(), [&](const auto& entry) { return entry.first.get() == renderer; });
        if (known == faded_.end()) {
            faded_.emplace_back(engine::MakeHandle(*renderer), renderer->color().a);
            known = faded_.end() - 1;
        }
        engine::Color color = renderer->color();
        // Scaling the current alpha instead would compound: own 0.5 at factor 0.4 stays 0.2
        // however often this runs.
        color.a = known->second * alpha_;
        renderer->SetColor(color);
    }
}

}  // namespace Vellotrix::Components
