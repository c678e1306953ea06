#pragma once
// One layer of a running animator: the state playing, the state being faded in, the request
// waiting for the next step, and what one step of playback produced (events, root motion,
// curve values). It knows nothing of objects; the Animator applies what it produces.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameters.h"
#include "engine/math/vector.h"

namespace engine {

// A state being played. A restart makes a new instance (a new serial) of the same state.
struct StateInstance {
    int state = -1;
    std::uint64_t serial = 0;
    float time = 0.0f;          // normalised
    float previousTime = 0.0f;  // before the last step
    // Not advanced yet: its start time counts when events and exit times are tested.
    bool fresh = true;
    bool startCounted = true;  // whether the last step's range included its start
    float length = 1.0f;       // seconds per cycle, as of the last evaluation
    float speed = 1.0f;        // state speed times speed parameter, as of the last evaluation
    std::vector<float> clipWeights;
};

struct LayerRequest {
    int state = -1;
    bool crossFade = false;
    // Play: the start time; unset keeps the time of a state that is already playing.
    std::optional<float> time;
    // Cross-fade: where the destination starts, normalised or in seconds.
    float offset = 0.0f;
    bool offsetInSeconds = false;
    float duration = 0.0f;
    bool fixedDuration = false;
    float transitionTime = 0.0f;  // normalised progress the fade starts from
};

struct FiredEvent {
    std::string function;
    float weight = 0.0f;
};

// Sums over the clips that carry the curve: weight times value, and their weight.
struct CurveSample {
    int parameter = -1;
    float weightedValue = 0.0f;
    float weight = 0.0f;
};

struct LayerStepOutput {
    std::vector<FiredEvent> events;
    Vector3 displacement{};  // metres in the body's frame
    float yaw = 0.0f;        // degrees about the body's up
    std::vector<CurveSample> curves;

    void Clear();
};

class LayerPlayback {
public:
    void Reset(const AnimatorLayer& layer, const AnimatorParameters& parameters);

    const AnimatorLayer& layer() const { return *layer_; }
    float weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }

    // The last request before a step wins.
    void Request(const LayerRequest& request) { pending_ = request; }
    void ApplyPendingRequest(const AnimatorParameters& parameters);

    // Advances by `deltaTime` seconds (animator speed included, above 0).
    void Step(float deltaTime, AnimatorParameters& parameters, LayerStepOutput& output);

    // Null when the layer has no state.
    const StateInstance* current() const { return current_.state < 0 ? nullptr : &current_; }
    const StateInstance* next() const { return inTransition_ ? &next_ : nullptr; }
    bool inTransition() const { return inTransition_; }
    float transitionProgress() const;
    float transitionDuration() const { return inTransition_ ? duration_ : 0.0f; }
    // The instance's share of the layer: 1 - progress for the source, progress for the destination.
    float InstanceWeight(const StateInstance& instance) const;

private:
    StateInstance Start(int state, float time, const AnimatorParameters& parameters);
    void Evaluate(StateInstance& instance, const AnimatorParameters& parameters) const;
    void Advance(StateInstance& instance, float deltaTime) const;
    void Collect(const StateInstance& instance, float instanceWeight, LayerStepOutput& output) const;
    void BeginFade(StateInstance source, StateInstance destination, float duration, float progress);
    void TakeTransition(AnimatorParameters& parameters);
    bool ExitTimeReached(const AnimatorState& state, const AnimatorTransition& transition) const;

    const AnimatorLayer* layer_ = nullptr;
    float weight_ = 1.0f;
    std::optional<LayerRequest> pending_;
    StateInstance current_;
    StateInstance next_;
    bool inTransition_ = false;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    std::uint64_t serials_ = 0;
};

}  // namespace engine
