/*
 * Implements name lookup and curve sampling for the controller data. The lookups give an index
 * into the owning vector, or -1 when nothing matches, so a caller has to test for a negative
 * result before indexing.
 */
#include "engine/animation/animator_controller.h"

namespace engine {

std::string_view AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "unknown";
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // These two end checks also guarantee that the loop below finds a key at or after `time`.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        // Two keys at one time make a step: take the later value.
        if (span <= 0.0f) return b.value;
        // With keys (0, 0), (0.5, 1), (1, 0) and time 0.75, the pair 0.5 and 1 is chosen: 1 + (0 -
        // 1) * (0.25 / 0.5) = 0.5.
        return a.value + (b.value - a.value) * ((time - a.time) / span);
    }
    return keys.back().value;
}

int AnimatorLayer::FindState(std::string_view stateName) const {
    const auto it = stateIndex.find(stateName);
    return it == stateIndex.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    const auto it = parameterIndex.find(parameterName);
    return it == parameterIndex.end() ? -1 : it->second;
}

// A linear scan in layer order; layers have no name map as parameters and states do.
int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayerOfState(std::string_view stateName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].FindState(stateName) >= 0) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
