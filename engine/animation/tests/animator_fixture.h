#pragma once
// Helpers the animator tests share: controllers written inline as JSON, an engine with one
// animated body, and small components that watch what the animator does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_parser.h"
#include "engine/kernel/engine.h"
#include "engine/kernel/log.h"

namespace engine::animation_testing {

inline std::shared_ptr<const AnimatorController> Controller(std::string_view json, std::string_view name = "test") {
    return ParseAnimatorController(nlohmann::json::parse(json), name);
}

// Runs the given calls in Update and LateUpdate, around the animator step.
class Probe : public Component {
public:
    explicit Probe(GameObject& owner) : Component(owner) {}
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
};

// Records the weight of every "Footstep" event the animator raises.
class FootstepListener : public Component {
public:
    explicit FootstepListener(GameObject& owner) : Component(owner) {}
    const MessageTable* messages() const override { return &table_; }
    void Footstep(float weight) { weights.push_back(weight); }
    std::vector<float> weights;

private:
    MessageTable table_ = MessageTable().On<&FootstepListener::Footstep>("Footstep");
};

class AnimatorTest : public ::testing::Test {
protected:
    Animator& Make(std::string_view json) {
        animator = &body.AddComponent<Animator>(Controller(json));
        return *animator;
    }
    void Steps(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) engine.StepSeconds(seconds);
    }
    std::string Current(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
    std::string Next(int layer = 0) const { return animator->GetNextAnimatorStateInfo(layer).name; }
    float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    CapturingLogSink log;
    Engine engine;
    GameObject& body = engine.CreateGameObject("Body");
    Animator* animator = nullptr;
};

}  // namespace engine::animation_testing
