#pragma once
// Runs one component's hook or handler so that a component that throws cannot stop the step for
// the others: the exception becomes an exception line naming the hook and the component.
//
//   Guarded(*component, "Update", [&] { component->Update(); });

#include <exception>
#include <string>

#include "engine/kernel/component.h"
#include "engine/kernel/log.h"

namespace engine {

template <class F>
void Guarded(const Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log::Exception(std::string(hook) + " of '" + component.name() + "' failed: " + e.what());
    } catch (...) {
        log::Exception(std::string(hook) + " of '" + component.name() + "' failed with an unknown exception");
    }
}

}  // namespace engine
