/*
 * Builds the held copy in one of two ways: from the model's template when the engine has one,
 * otherwise by walking the figure's visible hierarchy and recreating it piece by piece. Both ways
 * end with the same scaling of the root. Copies already under the holder are left there, so the
 * caller clears it first.
 */
#include "game/gameplay/player/core/carried_model.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/bases/figures/figure_control.h"
#include "game/gameplay/player/cosmetics/holder_children.h"

namespace Game01::Scripts::Player {

namespace {

// Mirrors `source`'s children (local poses and shapes) under `target`, on the target's layer.
void MirrorShapes(const engine::GameObject& source, engine::GameObject& target) {
    // Recursion keeps the parent and child structure, without which the local poses would not add
    // up to the same shape. Besides names and poses only mesh renderers are copied, so no
    // colliders or scripts come along.
    for (const engine::Transform* child : source.transform().children()) {
        const engine::GameObject& original = child->gameObject();
        engine::GameObject& copy = target.engine().CreateGameObject(original.name(), &target.transform());
        copy.transform().SetLocalPosition(child->localPosition());
        copy.transform().SetLocalRotation(child->localRotation());
        copy.transform().SetLocalScale(child->localScale());
        copy.SetLayer(target.layer());
        if (const auto* shape = original.GetComponent<engine::MeshRenderer>())
            copy.AddComponent<engine::MeshRenderer>(shape->shape(), shape->color());
        MirrorShapes(original, copy);
    }
}

}  // namespace

engine::GameObject* MakeCarriedModel(const Figure::FigureControl& figure, engine::GameObject& holder) {
    const Scriptable::FigureRef& entry = figure.GetData();
    if (!entry || entry->model.empty()) return nullptr;
    engine::Engine& engine = holder.engine();
    engine::GameObject* copy = nullptr;
    if (engine.HasTemplate(entry->model)) {
        copy = InstantiateUnder(holder, entry->model, "PlayerCustomControl");
    } else if (const engine::GameObject* shown = figure.modelParent()) {
        copy = &engine.CreateGameObject(entry->model, &holder.transform());
        copy->transform().SetLocalPosition(engine::Vector3::Zero());
        copy->transform().SetLocalRotation(engine::Quaternion::Identity());
        copy->SetLayer(holder.layer());
        MirrorShapes(*shown, *copy);
    }
    // Set on the root last, so it replaces any scale the template had and multiplies down: a child
    // scaled 2 ends up at 1.
    if (copy != nullptr) copy->transform().SetLocalScale(engine::Vector3::One() * kCarriedModelScale);
    return copy;
}

}  // namespace Game01::Scripts::Player
