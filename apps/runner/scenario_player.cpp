/*
 * Applies scenario actions as their time comes, using a cursor that only moves forward through the
 * sorted list.
 */
#include "apps/runner/scenario_player.h"

#include "engine/kernel/engine.h"

namespace apps {

bool ScenarioPlayer::ApplyDue(engine::Engine& engine, double nowSeconds, std::string& error) {
    // The small tolerance keeps floating-point rounding from delaying an action by a frame.
    while (next_ < scenario_.actions.size() && scenario_.actions[next_].atSeconds <= nowSeconds + 1e-9) {
        // The cursor advances first, so a failed action is not retried.
        const ScenarioAction& action = scenario_.actions[next_++];
        engine.timeline().Record("scenario", {{"action", action.action}});
        std::string failure;
        if (!actions_.Apply(engine, action, failure)) {
            error = "scenario action \"" + action.action + "\" at " + std::to_string(action.atSeconds) +
                    " s failed: " + failure;
            return false;
        }
    }
    return true;
}

}  // namespace apps
