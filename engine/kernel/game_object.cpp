/*
 * Holds an object's own state and tells the engine when its components, activity, name or layer
 * change. Activity flows down the transform tree: SetActive starts RefreshActivity, which reports
 * each real change and then visits the children. Renames and layer changes bump engine epochs, so
 * caches built on those counters can tell they are stale.
 */
#include "engine/kernel/game_object.h"

#include <string>

#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, Scene& scene)
    : Object(engine), name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Adopt(std::unique_ptr<Component> component, HookSet hooks, const std::type_info& type) {
    Component& ref = *component;
    components_.push_back(std::move(component));
    // The component is already in the list here, since its Awake may run inside this call and look
    // for it with GetComponent.
    engine().OnComponentAdded(ref, hooks, type);
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    ++engine().objectSetEpoch_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivity();
}

void GameObject::RefreshActivity() {
    const Transform* parent = transform_.parent();
    // Under an inactive parent this stays false, so SetActive(true) there only records the flag;
    // ActivateObject runs once the parent's own refresh reaches this object.
    const bool nowActive = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy());
    if (nowActive != activeInHierarchy_) {
        activeInHierarchy_ = nowActive;
        engine().ActivateObject(*this);
    }
    // Children read our new state; copy the list since a hook may reparent.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().RefreshActivity();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::Error("Layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    ++engine().hierarchyEpoch_;
}

int GameObject::SendMessage(std::string_view message, const std::any& argument) const {
    if (!activeInHierarchy_) return 0;
    // A handler may add components and so reallocate components_; the loop walks this snapshot,
    // and a component added meanwhile misses the message.
    std::vector<Component*> receivers;
    receivers.reserve(components_.size());
    for (const auto& component : components_) receivers.push_back(component.get());
    int delivered = 0;
    for (Component* receiver : receivers) {
        const MessageTable* table = receiver->messages();
        if (table != nullptr && table->Dispatch(*receiver, message, argument)) ++delivered;
    }
    return delivered;
}

}  // namespace engine
