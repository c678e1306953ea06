#pragma once
// Plays a scenario against a running engine: each call applies the actions that are due by the
// given run time, in order, recording each on the timeline. The headless runner and the desktop
// program both drive their scenarios through it.

#include <cstddef>
#include <string>

#include "apps/runner/scenario.h"

namespace engine {
class Engine;
}

namespace apps {

class ScenarioPlayer {
public:
    ScenarioPlayer(Scenario scenario, const ActionRegistry& actions) : scenario_(std::move(scenario)), actions_(actions) {}

    // Applies every action due at or before `nowSeconds`. False, with `error` naming the action
    // and its time, when one fails; the actions after it are not applied.
    bool ApplyDue(engine::Engine& engine, double nowSeconds, std::string& error);
    bool finished() const { return next_ >= scenario_.actions.size(); }

private:
    Scenario scenario_;
    const ActionRegistry& actions_;
    std::size_t next_ = 0;
};

}  // namespace apps
