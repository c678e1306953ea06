#pragma once
// Base of a scene manager component. The first instance serves while its scene lives; a later
// copy destroys its whole object. Initial runs in both cases, always given the instance that
// serves, so a copy re-publishes the first one before it disappears. The manager is not kept
// across scene loads: once its scene is gone the handle reads empty and the next scene's
// manager takes its place.

#include <type_traits>

#include "engine/kernel/component.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/object.h"

namespace MainGame::Controllers {

template <class T>
class BaseManager : public engine::Component {
public:
    static inline engine::Handle<T> InstanceObject;

    explicit BaseManager(engine::GameObject& owner) : engine::Component(owner) {}

    // Not meant to be replaced: managers set themselves up in Initial.
    void Awake() final {
        static_assert(std::is_base_of_v<BaseManager<T>, T>, "T is the class deriving from BaseManager<T>");
        T& self = static_cast<T&>(*this);
        if (!InstanceObject)
            InstanceObject = engine::MakeHandle(self);
        else if (InstanceObject.get() != &self)
            engine().Destroy(gameObject());
        Initial(*InstanceObject);
    }

    // `instanceObject` is the instance that serves, not necessarily this one.
    virtual void Initial(T& /*instanceObject*/) {}
};

}  // namespace MainGame::Controllers
