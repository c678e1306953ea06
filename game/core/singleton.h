#pragma once
// Base of a persistent service component. The first instance claims InstancePrivate, survives
// every later scene load and sets itself up in Initial; a later copy destroys its whole object
// without setting up. Derived services publish InstancePrivate into their own interface-typed
// field from Initial.

#include <type_traits>

#include "engine/kernel/component.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/kernel/object.h"

namespace MainGame::Services::Utils {

template <class T>
class Singleton : public engine::Component {
public:
    // The instance that serves. A handle, so that "absent" also covers an instance the engine has
    // destroyed (or an engine that has finished, as between tests).
    static inline engine::Handle<T> InstancePrivate;

    explicit Singleton(engine::GameObject& owner) : engine::Component(owner) {}

    void Awake() override {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T is the class deriving from Singleton<T>");
        if (!InstancePrivate) {
            InstancePrivate = engine::MakeHandle(static_cast<T&>(*this));
            engine().DontDestroyOnLoad(gameObject());
            Initial();
            return;
        }
        // A later copy: the whole object goes at the end of the frame, unset up.
        engine().Destroy(gameObject());
    }

    // Set-up of the instance that serves; runs once, from Awake.
    virtual void Initial() {}
};

}  // namespace MainGame::Services::Utils
