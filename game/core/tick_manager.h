#pragma once
// The scene's clock for designers: every frame it raises OnTickUpdate with the frame time, and
// once every `timeInterval` seconds it raises OnTick (culling components bind their Tick to it).
// When the timer reaches the interval it restarts from 0 and the remainder is dropped, so ticks
// run late by up to a frame each. One per scene: a second one destroys its own object.
//
//   TickManager::OnTick().Add(culling, [&culling] { culling.Tick(); });

#include "engine/kernel/component.h"
#include "engine/kernel/handle.h"
#include "game/core/receiver_event.h"

class TickManager final : public engine::Component {
public:
    explicit TickManager(engine::GameObject& owner) : Component(owner) {}

    // The live instance of the current scene, or nullptr.
    static TickManager* Instance() { return instance_.get(); }
    static ReceiverEvent<float>& OnTickUpdate();
    static ReceiverEvent<>& OnTick();

    void Awake() override;
    void Update() override;

    // Seconds between ticks.
    float timeInterval = 1.0f;
    float timer() const { return timer_; }

private:
    static inline engine::Handle<TickManager> instance_;
    float timer_ = 0.0f;
};
