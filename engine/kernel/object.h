#pragma once
// Common base of game objects and components: identity, name, and the slot behind handles.

#include <cstdint>
#include <memory>

#include "engine/kernel/handle.h"

namespace engine {

class Engine;

// The table behind every handle of an engine's objects.
const std::shared_ptr<SlotTable>& SlotTableOf(const Engine& engine);

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Engine& engine() const { return *engine_; }
    // Creation order across the whole engine; also a stable id for deterministic sorting.
    std::uint64_t instanceId() const { return instanceId_; }
    // True from Destroy until the end of the frame, when the object is freed.
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T>
    Handle<T> HandleAs(T* self) const {
        return Handle<T>(SlotTableOf(*engine_), slot_, generation_, self);
    }

protected:
    explicit Object(Engine& engine);

private:
    friend class Engine;
    friend class GameObject;

    // Kept small and hot-first: the update loop reads a component's flags next to its vtable.
    Engine* engine_;
    std::uint64_t instanceId_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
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
