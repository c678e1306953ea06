#pragma once
// One step of the scripted player's queue: walk to a target, press the HUD's interact button,
// or wait. A step runs until it is done or its time is up; then the next one starts.

#include <string>

#include "apps/common/pilot/pilot_target.h"

namespace apps::pilot {

enum class StepKind { Walk, Interact, Wait };

struct PilotStep {
    static constexpr float kWalkTimeout = 40.0f;
    static constexpr float kInteractTimeout = 5.0f;

    StepKind kind = StepKind::Wait;
    PilotTarget target;       // Walk
    float seconds = 0.0f;     // Wait: how long; Walk and Interact: the timeout
    // Steps of one autoplay plan share a number; when one fails the rest of its plan is
    // dropped. 0: a scenario's own step, which stands alone.
    int plan = 0;

    static PilotStep Walk(PilotTarget target, float timeout = kWalkTimeout, int plan = 0) {
        return {StepKind::Walk, target, timeout, plan};
    }
    static PilotStep Interact(float timeout = kInteractTimeout, int plan = 0) {
        return {StepKind::Interact, {}, timeout, plan};
    }
    static PilotStep Wait(float seconds, int plan = 0) { return {StepKind::Wait, {}, seconds, plan}; }

    // The scenario action's name: "walk_to", "interact", "wait".
    std::string Name() const {
        switch (kind) {
            case StepKind::Walk: return "walk_to";
            case StepKind::Interact: return "interact";
            case StepKind::Wait: return "wait";
        }
        return "?";
    }
};

}  // namespace apps::pilot
