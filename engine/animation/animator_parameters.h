#pragma once
// The live values of a controller's parameters, by index, each with the velocity that damped
// float setting carries from call to call.

#include <vector>

#include "engine/animation/animator_controller.h"

namespace engine {

class AnimatorParameters {
public:
    // Every parameter back to its default; none without a controller.
    void Reset(const AnimatorController* controller);

    std::size_t size() const { return values_.size(); }

    float GetFloat(int index) const { return values_[Slot(index)].number; }
    void SetFloat(int index, float value) { values_[Slot(index)].number = value; }
    // Critically damped toward `target`; a step of 0 leaves the value and its velocity alone.
    void SetFloatDamped(int index, float target, float dampTime, float deltaTime);
    int GetInt(int index) const { return values_[Slot(index)].integer; }
    void SetInt(int index, int value) { values_[Slot(index)].integer = value; }
    // Bools and triggers.
    bool GetFlag(int index) const { return values_[Slot(index)].flag; }
    void SetFlag(int index, bool value) { values_[Slot(index)].flag = value; }

    // Treats a missing parameter (index -1) as 0, as blend trees with a bad parameter do.
    float FloatOrZero(int index) const { return index < 0 ? 0.0f : GetFloat(index); }

    bool Holds(const TransitionCondition& condition) const;
    bool AllHold(const AnimatorTransition& transition) const;
    // The triggers a transition tests are used up when it is taken.
    void ConsumeTriggers(const AnimatorTransition& transition);

private:
    struct Value {
        float number = 0.0f;
        float velocity = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

    const AnimatorController* controller_ = nullptr;
    std::vector<Value> values_;
};

}  // namespace engine
