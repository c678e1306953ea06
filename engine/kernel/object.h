#pragma once
// Common base of game objects and components: identity, name, and the slot behind handles.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/kernel/handle.h"

namespace engine {

class Engine;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Engine& engine() const { return *engine_; }
    // Creation order across the whole engine; also a stable id for deterministic sorting.
    std::uint64_t instanceId() const { return instanceId_; }
    // True from Destroy until the end of the frame, when the object is freed.
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T>
    Handle<T> HandleAs(T* self) const {
        return Handle<T>(table_, slot_, generation_, self);
    }

protected:
    Object(Engine& engine, std::string name);

private:
    friend class Engine;
    friend class GameObject;

    Engine* engine_;
    std::string name_;
    std::shared_ptr<SlotTable> table_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::uint64_t instanceId_ = 0;
    bool destroyPending_ = false;
};

// A handle to any object, typed by the caller: MakeHandle(component) or MakeHandle(gameObject).
template <class T>
Handle<T> MakeHandle(T& object) {
    return object.HandleAs(&object);
}
template <class T>
Handle<T> MakeHandle(T* object) {
    return object == nullptr ? Handle<T>() : object->HandleAs(object);
}

}  // namespace engine
