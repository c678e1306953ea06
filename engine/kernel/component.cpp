/*
 * Ties a component to its game object and passes its requests on: name and transform come from the
 * owner, and routines go to the engine's scheduler with the component as host.
 */
#include "engine/kernel/component.h"

#include "engine/kernel/engine.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/log.h"

namespace engine {

Component::Component(GameObject& owner) : Object(owner.engine()), owner_(&owner) {}

const std::string& Component::name() const { return owner_->name(); }

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before waking, only the flag changes; AwakeComponent refreshes the runnable state itself and
    // reads the flag then.
    if (awoken_) engine().RefreshRunnable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy() || IsDestroyPending()) {
        log::Warning("Routine could not be started because the object '" + owner_->name() + "' is inactive");
        return {};
    }
    return engine().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { engine().routines().Stop(handle); }

void Component::StopAllRoutines() { engine().routines().StopAllHostedBy(*this); }

}  // namespace engine
