/*
 * Holds one live value per controller parameter, in the controller's order, and tests transition
 * conditions against them. Reset must run first with a controller: it fills the slots, and the
 * condition tests and trigger clearing read each parameter's type from the controller it stores.
 */
#include "engine/animation/animator_parameters.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace engine {

void AnimatorParameters::Reset(const AnimatorController* controller) {
    controller_ = controller;
    values_.clear();
    if (controller == nullptr) return;
    for (const AnimatorParameter& parameter : controller->parameters) {
        Value value;
        value.number = parameter.defaultFloat;
        value.integer = parameter.defaultInt;
        // A trigger starts unset whatever its defaultBool says; the default counts for bools
        // alone.
        value.flag = parameter.type == AnimatorParameterType::Bool && parameter.defaultBool;
        values_.push_back(value);
    }
}

void AnimatorParameters::SetFloatDamped(int index, float target, float dampTime, float deltaTime) {
    Value& value = values_[Slot(index)];
    value.number = math::SmoothDamp(value.number, target, value.velocity, dampTime, deltaTime);
}

bool AnimatorParameters::Holds(const TransitionCondition& condition) const {
    const Value& value = values_[Slot(condition.parameter)];
    const bool isInt = controller_->parameters[Slot(condition.parameter)].type == AnimatorParameterType::Int;
    // Ints are converted to float so both kinds share the numeric cases below: an int 3 passes
    // Greater against 2.5.
    const float number = isInt ? static_cast<float>(value.integer) : value.number;
    switch (condition.mode) {
        case ConditionMode::If: return value.flag;
        case ConditionMode::IfNot: return !value.flag;
        case ConditionMode::Greater: return number > condition.value;
        case ConditionMode::Less: return number < condition.value;
        case ConditionMode::Equals: return number == condition.value;
        case ConditionMode::NotEqual: return number != condition.value;
    }
    return false;
}

// A transition without conditions passes, because all_of is true for an empty range.
bool AnimatorParameters::AllHold(const AnimatorTransition& transition) const {
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const TransitionCondition& condition) { return Holds(condition); });
}

// Bools keep their value and can let the same transition pass again; a trigger has to be set anew.
void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions)
        if (controller_->parameters[Slot(condition.parameter)].type == AnimatorParameterType::Trigger)
            values_[Slot(condition.parameter)].flag = false;
}

}  // namespace engine
