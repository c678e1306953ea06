// libFuzzer target for the scenario reader, with the base actions and the scripted player's. Any
// text must be refused with a short message or read into actions in time order, each at a
// finite time in range.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "apps/common/pilot/pilot_actions.h"
#include "apps/runner/scenario.h"

namespace {

const apps::ActionRegistry& Registry() {
    static const apps::ActionRegistry registry = [] {
        apps::ActionRegistry actions;
        apps::pilot::RegisterPilotActions(actions);
        return actions;
    }();
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto scenario = apps::ParseScenario(text, Registry(), error);
    if (!scenario) {
        // A line for a person, never the file itself.
        if (error.empty() || error.size() > 600) std::abort();
        return 0;
    }
    double last = 0.0;
    for (const apps::ScenarioAction& action : scenario->actions) {
        if (!std::isfinite(action.atSeconds) || action.atSeconds < last || !Registry().Has(action.action)) std::abort();
        last = action.atSeconds;
    }
    return 0;
}
