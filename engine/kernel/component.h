#pragma once
// Behaviour attached to a game object. The engine calls the hooks below in the frame order
// documented in engine.h. Hooks are public so the engine can see which ones a class overrides:
// only components that override Update are visited in the update step, and so on.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/kernel/messages.h"
#include "engine/kernel/object.h"
#include "engine/kernel/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    explicit Component(GameObject& owner);
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // A component is named after its object.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake, on an object active in the hierarchy, and not yet destroyed.
    bool isActiveAndEnabled() const { return runnable_; }
    bool started() const { return started_; }
    // Whether this component's class overrides OnAnimatorMove, and so takes the root motion.
    bool takesAnimatorMove() const { return takesAnimatorMove_; }

    // Routines hosted by this component. Starting one on an inactive object logs a warning and
    // returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The message handlers of this class; none by default.
    virtual const MessageTable* messages() const { return nullptr; }

    // --- hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Raised by the physics module on both objects of a trigger pair.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Raised by the animator: a component that overrides OnAnimatorMove takes the root motion.
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* owner_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool runnable_ = false;
    bool takesAnimatorMove_ = false;
    bool startQueued_ = false;         // on the engine's list of components ready to start
    std::uint64_t wokenInRound_ = 0;   // the engine's Start round at Awake
    // Where the engine keeps it: its hooks' lists, and its places in the list of every component
    // and in its class's list, so that freeing it needs no search.
    bool inFixedUpdates_ = false;
    bool inUpdates_ = false;
    bool inLateUpdates_ = false;
    std::size_t allSlot_ = 0;
    std::size_t bucketSlot_ = 0;
    void* bucket_ = nullptr;  // the engine's list of its exact class
};

}  // namespace engine
