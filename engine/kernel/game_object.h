#pragma once
// A scene object: a transform, a list of components, a tag, a layer and an active flag.
// Objects are created by Engine::CreateGameObject or Engine::Instantiate and owned by a scene.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/object.h"
#include "engine/kernel/transform.h"

namespace engine {

class Scene;

// Which hooks a component class overrides; the engine keeps a list per hook.
struct HookSet {
    bool fixedUpdate = false;
    bool update = false;
    bool lateUpdate = false;
    bool animatorMove = false;  // takes the root motion of an animator on its object
};

template <class T>
constexpr HookSet HooksOf() {
    return HookSet{
        !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>,
        !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
        !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>,
        !std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>,
    };
}

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    // Renaming counts as a change of the engine's object set: searches by name may find more.
    void SetName(std::string name);
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Adding a component runs its Awake and OnEnable before returning, unless the object is
    // inactive (they wait for activation) or it is being built as part of a template or scene
    // (they run when the whole batch is built).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *component;
        Adopt(std::move(component), HooksOf<T>(), typeid(T));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyPending())
                return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyPending())
                found.push_back(match);
        return found;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            const GameObject& object = t->gameObject();
            if (!includeInactive && !object.activeInHierarchy()) continue;
            if (T* match = object.GetComponent<T>()) return match;
        }
        return nullptr;
    }
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* match = GetComponent<T>()) return match;
        for (const Transform* child : transform_.children())
            if (T* match = child->gameObject().GetComponentInChildren<T>(includeInactive)) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers are 0 to 31; anything else is refused with an error line.
    void SetLayer(int layer);

    // Delivers `argument` to every component of this object whose message table names `message`.
    // Returns how many handlers ran. Inactive objects receive nothing.
    int SendMessage(std::string_view message, const std::any& argument = {}) const;

    Handle<GameObject> handle() { return MakeHandle(*this); }

private:
    friend class Engine;
    friend class Transform;

    void Adopt(std::unique_ptr<Component> component, HookSet hooks, const std::type_info& type);
    // Recomputes activeInHierarchy for this object and its children after a change above them.
    void RefreshActivity();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* match : GetComponents<T>()) found.push_back(match);
        for (const Transform* child : transform_.children())
            child->gameObject().CollectInChildren(found, includeInactive);
    }

    std::string name_;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Set while the end of the frame frees this object (Destroy only marks it pending).
    bool doomed_ = false;
};

}  // namespace engine
