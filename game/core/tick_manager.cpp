/*
 * Passes each frame's time to OnTickUpdate and adds it up until a tick is due; Awake claims the
 * shared handle, and Update works only for the manager that holds it.
 */
#include "game/core/tick_manager.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"

ReceiverEvent<float>& TickManager::OnTickUpdate() {
    static ReceiverEvent<float> event;
    return event;
}

ReceiverEvent<>& TickManager::OnTick() {
    static ReceiverEvent<> event;
    return event;
}

void TickManager::Awake() {
    if (TickManager* live = instance_.get(); live != nullptr && live != this) {
        engine::log::Warning("TickManager: the scene has one already; '" + gameObject().name() + "' removes itself");
        engine().Destroy(gameObject());
        return;
    }
    instance_ = engine::MakeHandle(*this);
}

void TickManager::Update() {
    // Destroy is deferred: a second manager still runs the frame it was created in.
    if (instance_.get() != this) return;
    const float frame = engine().time().deltaTime();
    OnTickUpdate().Raise(frame);
    timer_ += frame;
    // A frame raises one tick at most: with an interval of 1.0, a 2.5 second frame still gives a
    // single tick. timer_ is cleared before Raise, so a listener calling timer() reads 0.
    if (timer_ >= timeInterval) {
        timer_ = 0.0f;
        OnTick().Raise();
    }
}
