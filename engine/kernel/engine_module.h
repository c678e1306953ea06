#pragma once
// A platform piece that takes part in the frame (physics, navigation, animation, UI, audio,
// rendering). Each phase is called for every module in the order the modules were added.

namespace engine {

class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInput() {}
    // One fixed step: the physics step, then trigger callbacks. FixedUpdate hooks have already run.
    virtual void OnFixedStep() {}
    virtual void OnTweens() {}
    virtual void OnNavigation() {}
    virtual void OnAnimators() {}
    virtual void OnImmediateUi() {}
    virtual void OnRender() {}
    // Last call of the frame, after deferred destroys and a pending scene load.
    virtual void OnEndOfFrame() {}
    // The application went to the background (true) or came back (false), after the components
    // heard of it.
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
