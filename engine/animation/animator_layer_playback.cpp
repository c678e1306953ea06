/*
 * Plays one animator layer: it holds the running state and, during a fade, the state being faded
 * to, and turns each time step into weighted events, root motion and curve samples. State time
 * counts cycles, so 1.0 is one full pass. Reset comes first, because the rest reads the layer
 * pointer it stores. Step evaluates, advances and collects, then finishes a fade or looks for a
 * transition. A request held in pending_ takes effect in ApplyPendingRequest, not in Step; both
 * routes into a fade go through BeginFade.
 */
#include "engine/animation/animator_layer_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/blend_weights.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

// However long a step, one event fires at most this many times in it.
constexpr int kMaximumLoopsPerStep = 64;

// How many of the marks k + `mark` (k = 0, 1, ... for a loop, only k = 0 otherwise) lie in the
// step's range: (from, to], or [from, to] when the range includes the state's start.
int Crossings(float from, float to, float mark, bool includeStart, bool loop) {
    // The open lower end keeps a mark on the edge between two steps from counting in both.
    if (to < from) return 0;
    if (!loop) return ((includeStart ? mark >= from : mark > from) && mark <= to) ? 1 : 0;
    const double low = static_cast<double>(from) - static_cast<double>(mark);
    const double high = static_cast<double>(to) - static_cast<double>(mark);
    // Looping from 0.8 to 2.6 with mark 0.5 gives first 1 and last 2: the marks 1.5 and 2.5. The
    // floor at 0 leaves out marks before the state's time 0.
    const double first = std::max(0.0, includeStart ? std::ceil(low) : std::floor(low) + 1.0);
    const double last = std::floor(high);
    if (last < first) return 0;
    return static_cast<int>(std::min(last - first + 1.0, static_cast<double>(kMaximumLoopsPerStep)));
}

// Where in its cycle a clip is at a state time: the fraction while looping, held at the end after
// a single play.
float ClipTime(float time, bool loop) {
    if (!loop) return math::Clamp01(time);
    return time - std::floor(time);
}

}  // namespace

void LayerStepOutput::Clear() {
    events.clear();
    displacement = Vector3::Zero();
    yaw = 0.0f;
    curves.clear();
}

// Keeps a pointer to the layer, which must outlive its use here. The pointer is set before Start,
// whose Evaluate reads it. Serials keep counting across resets.
void LayerPlayback::Reset(const AnimatorLayer& layer, const AnimatorParameters& parameters) {
    layer_ = &layer;
    weight_ = layer.defaultWeight;
    pending_.reset();
    inTransition_ = false;
    duration_ = 0.0f;
    elapsed_ = 0.0f;
    current_ = layer.defaultState < 0 ? StateInstance{} : Start(layer.defaultState, 0.0f, parameters);
    next_ = StateInstance{};
}

float LayerPlayback::transitionProgress() const {
    if (!inTransition_) return 0.0f;
    return duration_ > 0.0f ? math::Clamp01(elapsed_ / duration_) : 1.0f;
}

// Compares serials rather than state indices, since a state can fade into a new instance of
// itself. At progress 0.25 the destination weighs 0.25 and the source 0.75.
float LayerPlayback::InstanceWeight(const StateInstance& instance) const {
    if (!inTransition_) return instance.serial == current_.serial ? 1.0f : 0.0f;
    const float progress = transitionProgress();
    return instance.serial == next_.serial ? progress : 1.0f - progress;
}

// Evaluates at once so that the length is known before the first step; a cross fade needs it to
// convert an offset in seconds.
StateInstance LayerPlayback::Start(int state, float time, const AnimatorParameters& parameters) {
    StateInstance instance;
    instance.state = state;
    instance.serial = ++serials_;
    instance.time = time;
    instance.previousTime = time;
    Evaluate(instance, parameters);
    return instance;
}

void LayerPlayback::Evaluate(StateInstance& instance, const AnimatorParameters& parameters) const {
    const AnimatorState& state = layer_->states[static_cast<std::size_t>(instance.state)];
    const Motion& motion = state.motion;
    ComputeBlendWeights(motion, Vector2(parameters.FloatOrZero(motion.parameterX), parameters.FloatOrZero(motion.parameterY)),
                        instance.clipWeights);
    float length = 0.0f;
    // Weights 0.25 and 0.75 on clips of 1 and 2 seconds give a cycle of 1.75 seconds.
    for (std::size_t i = 0; i < motion.children.size(); ++i) length += instance.clipWeights[i] * motion.children[i].clip.length;
    // Clip lengths are above 0 and the weights sum to 1; an empty state lasts a second.
    instance.length = length > 0.0f ? length : 1.0f;
    const float multiplier = state.speedParameter >= 0 ? parameters.GetFloat(state.speedParameter) : 1.0f;
    // A negative speed would run time backwards past events already fired: it holds the state.
    instance.speed = std::max(0.0f, state.speed * multiplier);
}

// Needs the length and speed from Evaluate: 0.5 seconds at speed 1 in a 2 second state adds 0.25.
// The fresh flag passes into startCounted for one step, so an event exactly at the start time can
// fire once.
void LayerPlayback::Advance(StateInstance& instance, float deltaTime) const {
    instance.startCounted = instance.fresh;
    instance.fresh = false;
    instance.previousTime = instance.time;
    instance.time += deltaTime * instance.speed / instance.length;
}

void LayerPlayback::Collect(const StateInstance& instance, float instanceWeight, LayerStepOutput& output) const {
    if (instanceWeight <= 0.0f) return;
    const AnimatorState& state = layer_->states[static_cast<std::size_t>(instance.state)];
    // The stretch of the cycle the clips actually played: a single play stops at its end.
    const float played = state.loop ? instance.time - instance.previousTime
                                    : std::max(0.0f, std::min(instance.time, 1.0f) - std::min(instance.previousTime, 1.0f));
    const float clipTime = ClipTime(instance.time, state.loop);
    for (std::size_t i = 0; i < state.motion.children.size(); ++i) {
        const float weight = instance.clipWeights[i] * instanceWeight;
        if (weight <= 0.0f) continue;
        const AnimationClip& clip = state.motion.children[i].clip;
        // Each clip is stretched to the blended cycle, so the played fraction is scaled by the
        // clip's own length: root motion follows clip seconds, not step seconds.
        const float seconds = played * clip.length;
        output.displacement += clip.rootMotion.velocity * (seconds * weight);
        output.yaw += clip.rootMotion.yawRate * seconds * weight;
        for (const AnimationEvent& event : clip.events) {
            const int times = Crossings(instance.previousTime, instance.time, event.time, instance.startCounted, state.loop);
            for (int n = 0; n < times; ++n) output.events.push_back(FiredEvent{event.function, weight});
        }
        for (const AnimationCurve& curve : clip.curves) {
            auto it = std::find_if(output.curves.begin(), output.curves.end(),
                                   [&](const CurveSample& sample) { return sample.parameter == curve.parameter; });
            if (it == output.curves.end()) {
                output.curves.push_back(CurveSample{curve.parameter});
                it = output.curves.end() - 1;
            }
            // Sums value and weight separately over clips and both sides of a fade: 2 at weight
            // 0.25 and 4 at 0.75 leave 3.5 and 1.
            it->weightedValue += curve.Evaluate(clipTime) * weight;
            it->weight += weight;
        }
    }
}

void LayerPlayback::ApplyPendingRequest(const AnimatorParameters& parameters) {
    if (!pending_) return;
    const LayerRequest request = *pending_;
    pending_.reset();
    if (!request.crossFade) {
        const bool playing = current_.state == request.state;
        inTransition_ = false;
        // Playing the state that plays, without a time, changes nothing but ending a fade.
        if (playing && !request.time) return;
        current_ = Start(request.state, std::max(0.0f, request.time.value_or(0.0f)), parameters);
        return;
    }
    // Already fading to it: keep that fade rather than restart it every time it is asked for.
    if (inTransition_ && next_.state == request.state) return;
    // A fade that interrupts a fade starts from where the first one was heading.
    StateInstance source = inTransition_ ? next_ : current_;
    StateInstance destination = Start(request.state, 0.0f, parameters);
    const float offset = request.offsetInSeconds ? request.offset / destination.length : request.offset;
    // Both times move together, so events before the offset do not fire. An offset of 0.5 seconds
    // into a 2 second state becomes 0.25.
    destination.time = destination.previousTime = std::max(0.0f, offset);
    const float duration = request.fixedDuration ? request.duration : request.duration * source.length;
    BeginFade(std::move(source), std::move(destination), duration, request.transitionTime);
}

// A fade without duration, or already complete, becomes a cut. Otherwise progress turns into
// elapsed seconds: 0.5 of a 0.4 second fade starts at 0.2.
void LayerPlayback::BeginFade(StateInstance source, StateInstance destination, float duration, float progress) {
    if (duration <= 0.0f || progress >= 1.0f) {
        current_ = std::move(destination);
        inTransition_ = false;
        return;
    }
    current_ = std::move(source);
    next_ = std::move(destination);
    inTransition_ = true;
    duration_ = duration;
    elapsed_ = math::Clamp01(progress) * duration;
}

bool LayerPlayback::ExitTimeReached(const AnimatorState& state, const AnimatorTransition& transition) const {
    if (!transition.hasExitTime) return true;
    // An exit time below 1 in a loop comes round every cycle: 0.75 is met in the step that passes
    // 1.75, and if the conditions fail then, the next chance is 2.75. In the other cases it stays
    // met once passed.
    if (state.loop && transition.exitTime < 1.0f)
        return Crossings(current_.previousTime, current_.time, transition.exitTime, current_.startCounted, true) > 0;
    return current_.time >= transition.exitTime;
}

void LayerPlayback::TakeTransition(AnimatorParameters& parameters) {
    const AnimatorState& state = layer_->states[static_cast<std::size_t>(current_.state)];
    // The first transition in list order that qualifies wins, and triggers are consumed for that
    // one alone.
    for (const AnimatorTransition& transition : state.transitions) {
        if (!ExitTimeReached(state, transition) || !parameters.AllHold(transition)) continue;
        parameters.ConsumeTriggers(transition);
        StateInstance destination = Start(transition.destination, transition.offset, parameters);
        const float duration = transition.fixedDuration ? transition.duration : transition.duration * current_.length;
        // The source is passed as a copy because BeginFade assigns current_.
        BeginFade(current_, std::move(destination), duration, 0.0f);
        return;
    }
}

void LayerPlayback::Step(float deltaTime, AnimatorParameters& parameters, LayerStepOutput& output) {
    output.Clear();
    if (current_.state < 0) return;
    Evaluate(current_, parameters);
    Advance(current_, deltaTime);
    if (inTransition_) {
        Evaluate(next_, parameters);
        Advance(next_, deltaTime);
        elapsed_ += deltaTime;
    }
    // Read after elapsed_ moves, so the step that completes a fade gives the destination full
    // weight and the source none.
    const float progress = transitionProgress();
    Collect(current_, inTransition_ ? 1.0f - progress : 1.0f, output);
    if (inTransition_) Collect(next_, progress, output);

    if (inTransition_) {
        if (progress >= 1.0f) {
            // The instance keeps its time and serial, so playback and InstanceWeight carry on
            // unbroken.
            current_ = std::move(next_);
            next_ = StateInstance{};
            inTransition_ = false;
        }
        return;
    }
    // Runs after collecting, so the state being left still delivers this step's events and motion;
    // its successor first advances in the next step. Transitions are not considered during a fade.
    TakeTransition(parameters);
}

}  // namespace engine
