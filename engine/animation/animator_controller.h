#pragma once
// An animator controller: parameters and layers of states, as loaded from a JSON asset. It is
// immutable once built and shared by every animator that uses it.
//
// Asset format ("<name>.json" under the assets root); keys not listed are reported and ignored:
// {
//   "parameters": [
//     { "name": "Speed",    "type": "float",   "default": 0 },     // default optional, 0
//     { "name": "Index",    "type": "int",     "default": 0 },
//     { "name": "Grounded", "type": "bool",    "default": true },
//     { "name": "Jump",     "type": "trigger" }                    // set until a transition uses it
//   ],
//   "layers": [
//     { "name": "Base",                 // unique among layers
//       "weight": 1,                    // 0..1, default 1; layer 0 always weighs 1
//       "defaultState": "Grounded",     // default: the first state
//       "ikPass": true,                 // OnAnimatorIK(layer) runs for this layer; default false
//       "rootMotion": true,             // the layer moves the body; default: layer 0 only
//       "states": [
//         { "name": "Air.Jump",         // unique in its layer; dots are part of the name
//           "loop": false,              // default false
//           "speed": 1,                 // default 1
//           "speedParameter": "MotionSpeed",   // optional float parameter multiplying speed
//           // The state's one clip, given inline (a state with neither "length" nor
//           // "blendTree" is empty: 1 s long, no motion):
//           "length": 0.8,              // seconds, above 0
//           "rootMotion": { "velocity": [0, 0, 1.5], "yawRate": 0 },  // local m/s, degrees/s
//           "events": [ { "time": 0.5, "function": "Footstep" } ],    // normalised time 0..1
//           "curves": [ { "parameter": "LeftHand", "keys": [[0, 0], [0.5, 1], [1, 0]] } ],
//           // ... or a blend tree of clips instead of "length"/"rootMotion"/"events"/"curves":
//           "blendTree": {
//             "parameter": "Speed",                 // 1D: children carry "threshold"
//             "parameters": ["Horizontal", "Vertical"],  // 2D instead: children carry "position"
//             "children": [ { "name": "Walk", "threshold": 2, "length": 1.0,
//                             "rootMotion": {...}, "events": [...], "curves": [...] } ]
//           },
//           "transitions": [
//             { "to": "Grounded",
//               "exitTime": 0.9,        // optional: only once the state reaches this time
//               "duration": 0.1,        // seconds; or "normalizedDuration": 0.25 (of this state)
//               "offset": 0,            // normalised start time of the destination
//               "conditions": [ { "parameter": "Grounded", "mode": "if" },
//                               { "parameter": "Speed", "mode": "greater", "value": 0.1 } ] }
//           ] } ] } ]
// }
// Condition modes: "if" and "ifNot" (bool; "if" also for triggers), "greater" and "less"
// (float, int), "equals" and "notEqual" (int). A transition needs an exit time or a condition.
// Exit time: a non-looping state may leave once its normalised time is at or past exitTime; a
// looping state with exitTime below 1 may leave in the step whose time crosses exitTime in any
// loop, and with exitTime of 1 or more once its time reaches it. The first transition of the
// list whose exit time and conditions hold is taken; triggers it tests are then reset.
//
// A curve writes its float parameter after every step: on each layer that plays a clip with the
// curve, the weighted sum over the layer's clips (clips without the curve contribute the
// parameter's default), blended over the layers below by the layer's weight. A parameter that no
// playing clip animates keeps what the game set.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

std::string_view AnimatorParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimationEvent {
    float time = 0.0f;  // normalised, 0..1
    std::string function;
};

struct CurveKey {
    float time = 0.0f;  // normalised, 0..1, ascending
    float value = 0.0f;
};

// Linear between keys over the clip's normalised time, flat before the first key and after the last.
struct AnimationCurve {
    int parameter = -1;  // a float parameter of the controller
    std::vector<CurveKey> keys;

    float Evaluate(float time) const;
};

// Motion of the body while the clip plays at speed 1, in the body's own frame.
struct ClipRootMotion {
    Vector3 velocity{};    // m/s
    float yawRate = 0.0f;  // degrees/s about the body's up, positive turns right
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, above 0
    ClipRootMotion rootMotion;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<AnimationCurve> curves;
};

enum class MotionType : std::uint8_t { Empty, Clip, Blend1D, Blend2D };

struct MotionChild {
    AnimationClip clip;
    float threshold = 0.0f;  // 1D blend trees
    Vector2 position{};      // 2D blend trees
};

// What a state plays: nothing, one clip, or a blend tree of clips that share the state's
// normalised time.
struct Motion {
    MotionType type = MotionType::Empty;
    int parameterX = -1;  // float parameter of a blend tree
    int parameterY = -1;  // second float parameter of a 2D blend tree
    std::vector<MotionChild> children;  // 1D: sorted by threshold
};

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float value = 0.0f;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the same layer
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool fixedDuration = true;  // seconds; otherwise a fraction of the source state's length
    float offset = 0.0f;
    std::vector<TransitionCondition> conditions;
};

struct AnimatorState {
    std::string name;      // "Air.Jump"
    std::string fullPath;  // "<layer>.<name>"
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;
    Motion motion;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;  // -1 when the layer has no state
    bool ikPass = false;
    bool rootMotion = false;
    std::vector<AnimatorState> states;
    // By name and by full path.
    std::map<std::string, int, std::less<>> stateIndex;

    int FindState(std::string_view name) const;
};

struct AnimatorController {
    std::string name;  // the asset it came from
    std::vector<AnimatorParameter> parameters;
    std::map<std::string, int, std::less<>> parameterIndex;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameterName) const;
    int FindLayer(std::string_view layerName) const;
    // The first layer that holds the state, or -1.
    int FindLayerOfState(std::string_view stateName) const;
};

}  // namespace engine
