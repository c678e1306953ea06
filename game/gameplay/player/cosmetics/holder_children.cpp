/*
 * Swaps the model under a holder: ClearChildren takes the old one away, then InstantiateUnder puts
 * a template's copy in its place. Neither remembers anything, so callers keep and reset their own
 * handles.
 */
#include "game/gameplay/player/cosmetics/holder_children.h"

#include <string>
#include <vector>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace Game01::Scripts::Player {

void ClearChildren(engine::GameObject& holder) {
    // A copy: deactivating does not change the hierarchy, but be safe against hooks that do.
    const std::vector<engine::Transform*> children = holder.transform().children();
    for (engine::Transform* child : children) {
        engine::GameObject& object = child->gameObject();
        object.SetActive(false);
        holder.engine().Destroy(object);
    }
}

engine::GameObject* InstantiateUnder(engine::GameObject& holder, std::string_view templateName,
                                     std::string_view user) {
    engine::Engine& engine = holder.engine();
    if (templateName.empty() || !engine.HasTemplate(templateName)) {
        engine::log::Error(std::string(user) + ": no model template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    // The copy gets its parent at creation, so a template builder can already read the holder's
    // layer.
    engine::GameObject* copy = engine.Instantiate(templateName, &holder.transform());
    if (copy == nullptr) return nullptr;
    // Position and rotation are reset, but the scale stays as the template set it. The layer comes
    // last because it must reach each part the builder has made.
    copy->transform().SetLocalPosition(engine::Vector3::Zero());
    copy->transform().SetLocalRotation(engine::Quaternion::Identity());
    SetLayerRecursively(*copy, holder.layer());
    return copy;
}

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace Game01::Scripts::Player
