/*
 * Turns a parsed JSON document into a shared AnimatorController, resolving parameter and state
 * names to indices as it goes. Parameters are read first, because curves, blend trees, speed
 * parameters and conditions look them up in the controller being built; in each layer the states
 * are read before the transitions that lead to them. Small readers fetch typed values and log what
 * is wrong with them, and the Parse methods above them decide whether a default is used or the
 * entry is skipped. A fault in one entry therefore costs that entry or value and not the whole
 * asset. A null result comes from a document that is not an object or one that leaves no layer.
 */
#include "engine/animation/animator_controller_parser.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"

namespace engine {

namespace {

using nlohmann::json;
namespace checked = ::engine::json;

using log::Quoted;

// One parse: knows the file for error lines and the controller being built, so that names of
// parameters and states can be resolved as entries refer to them.
class ControllerParser {
public:
    // `source` is the asset name without its extension: the log lines add ".json" to it, while the
    // controller keeps it as given.
    explicit ControllerParser(std::string_view source) : file_(std::string(source) + ".json") {
        controller_ = std::make_shared<AnimatorController>();
        controller_->name = std::string(source);
    }

    // Meant to run once per parser, since it adds to the one controller made in the constructor.
    // The result is handed out as pointer to const, so users of the shared controller cannot
    // change it.
    std::shared_ptr<const AnimatorController> Parse(const json& document) {
        if (!document.is_object()) {
            Error("document", "must be an object; the animator gets no controller");
            return nullptr;
        }
        CheckKeys(document, {"parameters", "layers"}, "document");
        // Must come before the layers: FloatParameter and ParseCondition search the controller's
        // parameter list, and with an empty list every such name would be refused.
        ParseParameters(document);
        ParseLayers(document);
        // Counts layers and not states: a layer whose states were all skipped is still added, so
        // it is enough to give the animator a controller.
        if (controller_->layers.empty()) {
            Error("document", "has no usable layer; the animator gets no controller");
            return nullptr;
        }
        return controller_;
    }

private:
    // Only logs. The caller carries on after it, so each call site has to choose its own default,
    // skip or return. One mistake can give two lines: the reader says what is wrong with the
    // value, the caller what follows from it.
    void Error(const std::string& entry, const std::string& problem) const {
        log::Error("Animator controller '" + file_ + "', " + entry + ": " + problem);
    }

    // Unknown keys are a warning and change nothing in the result. A new key of the format has to
    // be added to the list at the matching call, or assets that use it are warned about even
    // though the key is read.
    void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed, const std::string& entry) const {
        for (const auto& item : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
                log::Warning("Animator controller '" + file_ + "', " + entry + ": unknown key " + Quoted(item.key()) +
                             " ignored");
        }
    }

    // A finite number at `key`, nothing when the key is absent; a wrong value is reported.
    std::optional<float> Number(const json& object, const char* key, const std::string& entry) const {
        // Absent and wrong both come back as nothing, and only the wrong value is logged. Callers
        // that must tell the two apart also ask contains(key), as ParseTransition does for
        // exitTime.
        const auto it = object.find(key);
        if (it == object.end()) return std::nullopt;
        const std::optional<float> number = Float(*it);
        if (!number) Error(entry, Quoted(key) + " must be a number");
        return number;
    }

    // A number within a float's range: a larger one would read as infinity.
    static std::optional<float> Float(const json& value) {
        // The value is read as a double and checked before it is narrowed. 1e39 is a valid double
        // but above the largest float, about 3.4e38, so it is refused here instead of being cast.
        const float largest = std::numeric_limits<float>::max();
        const checked::Read<double> read = checked::NumberAt(value, {}, -largest, largest);
        if (!read.ok()) return std::nullopt;
        return static_cast<float>(read.value);
    }

    // `count` such numbers in an array of exactly that many.
    static std::optional<std::vector<float>> Floats(const json& value, std::size_t count) {
        // All or nothing: [1, 2] for a count of 3, or [1, "x", 3], gives nothing, so callers may
        // index up to count - 1 without a further check. Logs nothing itself; the caller words the
        // error.
        if (!value.is_array() || value.size() != count) return std::nullopt;
        std::vector<float> numbers;
        for (const json& item : value) {
            const std::optional<float> number = Float(item);
            if (!number) return std::nullopt;
            numbers.push_back(*number);
        }
        return numbers;
    }

    std::optional<bool> Bool(const json& object, const char* key, const std::string& entry) const {
        const auto it = object.find(key);
        if (it == object.end()) return std::nullopt;
        // No conversion from numbers or texts is intended here: what BoolAt does not accept is
        // logged and reads as absent, so the caller's default applies.
        const checked::Read<bool> read = checked::BoolAt(*it, key);
        if (!read.ok()) {
            Error(entry, Quoted(key) + " must be true or false");
            return std::nullopt;
        }
        return read.value;
    }

    std::optional<std::string> Text(const json& object, const char* key, const std::string& entry) const {
        const auto it = object.find(key);
        if (it == object.end()) return std::nullopt;
        checked::Read<std::string> read = checked::StringAt(*it, key);
        // An empty text counts as wrong, so names, functions and parameter references obtained
        // here have at least one character.
        if (!read.ok() || read.value.empty()) {
            Error(entry, Quoted(key) + " must be a non-empty text");
            return std::nullopt;
        }
        // The move is written out because a member of a local is not moved implicitly on return;
        // without it the text would be copied.
        return std::move(read.value);
    }

    // The array at `key`; absent reads as empty, anything else is reported and reads as empty.
    const json& Array(const json& object, const char* key, const std::string& entry) const {
        // Static because a reference is returned: a local empty array would be gone by the time
        // the caller loops over it. In the other case the reference points into the document,
        // which has to outlive its use.
        static const json kEmpty = json::array();
        const auto it = object.find(key);
        if (it == object.end()) return kEmpty;
        if (!it->is_array()) {
            Error(entry, Quoted(key) + " must be an array; ignored");
            return kEmpty;
        }
        return *it;
    }

    // A float parameter by name, or -1 with an error line.
    int FloatParameter(const std::string& name, const std::string& entry, const char* role) const {
        // Used for every role that needs a float: curve, blend and speed parameters. `role` only
        // words the error. Callers treat -1 as "no parameter" and decide themselves whether the
        // entry can live without it.
        const int index = controller_->FindParameter(name);
        if (index < 0) {
            Error(entry, std::string(role) + " " + Quoted(name) + " is not a parameter");
            return -1;
        }
        if (controller_->parameters[static_cast<std::size_t>(index)].type != AnimatorParameterType::Float) {
            Error(entry, std::string(role) + " " + Quoted(name) + " must be a float parameter");
            return -1;
        }
        return index;
    }

    // --- parameters ---

    void ParseParameters(const json& document) {
        // Reads the list in file order. The position of a parameter in the controller is the index
        // that states, curves and conditions store, so accepted parameters must not be reordered
        // or removed later.
        const json& list = Array(document, "parameters", "parameters");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            std::string where = "parameters[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                Error(where, "must be an object; skipped");
                continue;
            }
            const std::optional<std::string> name = Text(entry, "name", where);
            if (!name) {
                Error(where, "has no name; skipped");
                continue;
            }
            where += " " + Quoted(*name);
            CheckKeys(entry, {"name", "type", "default"}, where);
            // The first entry with a name wins. Letting the second through would point the name
            // index at a new slot and leave the first one unreachable by name.
            if (controller_->FindParameter(*name) >= 0) {
                Error(where, "repeats a parameter name; skipped");
                continue;
            }
            AnimatorParameter parameter;
            parameter.name = *name;
            const std::optional<std::string> type = Text(entry, "type", where);
            // `type` is an optional compared with a literal. An empty optional equals no text, so
            // a missing or wrong type falls through to the last branch and the parameter is
            // skipped.
            if (type == "float") {
                parameter.type = AnimatorParameterType::Float;
                parameter.defaultFloat = Number(entry, "default", where).value_or(0.0f);
            } else if (type == "int") {
                parameter.type = AnimatorParameterType::Int;
                const std::optional<float> value = Number(entry, "default", where);
                // Numbers are read as floats, so a fraction has to be caught here: 2.5 floors to
                // 2, differs from itself and leaves the default at 0, while 2.0 passes and gives
                // 2.
                if (value && std::floor(*value) != *value) Error(where, "'default' of an int must be whole; using 0");
                else if (value) parameter.defaultInt = static_cast<int>(*value);
            } else if (type == "bool") {
                parameter.type = AnimatorParameterType::Bool;
                parameter.defaultBool = Bool(entry, "default", where).value_or(false);
            } else if (type == "trigger") {
                parameter.type = AnimatorParameterType::Trigger;
                if (entry.contains("default")) Error(where, "a trigger has no default; ignored");
            } else {
                Error(where, "'type' must be \"float\", \"int\", \"bool\" or \"trigger\"; skipped");
                continue;
            }
            // The index is taken before the push, so it is the slot the parameter is about to
            // fill. It counts accepted parameters, not file entries: if parameters[1] is skipped,
            // parameters[2] gets index 1.
            controller_->parameterIndex[parameter.name] = static_cast<int>(controller_->parameters.size());
            controller_->parameters.push_back(std::move(parameter));
        }
    }

    // --- clips ---

    ClipRootMotion ParseRootMotion(const json& object, const std::string& entry) const {
        // Starts as no motion at all, so an absent or unusable "rootMotion" gives a clip that does
        // not move the body. Velocity and yawRate fail separately: a bad velocity still leaves a
        // good yawRate in force.
        ClipRootMotion motion;
        const auto it = object.find("rootMotion");
        if (it == object.end()) return motion;
        const std::string where = entry + ", rootMotion";
        if (!it->is_object()) {
            Error(where, "must be an object; no root motion");
            return motion;
        }
        CheckKeys(*it, {"velocity", "yawRate"}, where);
        if (const auto velocity = it->find("velocity"); velocity != it->end()) {
            if (const auto xyz = Floats(*velocity, 3))
                motion.velocity = Vector3((*xyz)[0], (*xyz)[1], (*xyz)[2]);
            else
                Error(where, "'velocity' must be an array of three numbers; using [0, 0, 0]");
        }
        motion.yawRate = Number(*it, "yawRate", where).value_or(0.0f);
        return motion;
    }

    std::vector<AnimationEvent> ParseEvents(const json& object, const std::string& entry) const {
        std::vector<AnimationEvent> events;
        const json& list = Array(object, "events", entry);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = entry + ", events[" + std::to_string(i) + "]";
            const json& item = list[i];
            if (!item.is_object()) {
                Error(where, "must be an object; event skipped");
                continue;
            }
            CheckKeys(item, {"time", "function"}, where);
            // Both fields are read before either is judged, so an event with a bad time and a bad
            // function has both reported in one load.
            const std::optional<float> time = Number(item, "time", where);
            const std::optional<std::string> function = Text(item, "function", where);
            if (!time || *time < 0.0f || *time > 1.0f) {
                Error(where, "'time' must be a normalised time in 0..1; event skipped");
                continue;
            }
            if (!function) {
                Error(where, "needs a 'function' to call; event skipped");
                continue;
            }
            events.push_back(AnimationEvent{*time, *function});
        }
        // Clips promise events sorted by time. The sort is stable so that events at the same time
        // keep their order in the file.
        std::stable_sort(events.begin(), events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return events;
    }

    std::vector<AnimationCurve> ParseCurves(const json& object, const std::string& entry) const {
        std::vector<AnimationCurve> curves;
        const json& list = Array(object, "curves", entry);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = entry + ", curves[" + std::to_string(i) + "]";
            const json& item = list[i];
            if (!item.is_object()) {
                Error(where, "must be an object; curve skipped");
                continue;
            }
            CheckKeys(item, {"parameter", "keys"}, where);
            const std::optional<std::string> name = Text(item, "parameter", where);
            // A curve without a float parameter has nothing to write to, so -1 drops it here;
            // curves that are kept carry a valid index.
            const int parameter = name ? FloatParameter(*name, where, "curve parameter") : -1;
            if (parameter < 0) {
                Error(where, "needs a float 'parameter' to write; curve skipped");
                continue;
            }
            AnimationCurve curve;
            curve.parameter = parameter;
            const auto keys = item.find("keys");
            // False when "keys" is absent, and `valid` is tested first in the loop below, so the
            // end iterator is not dereferenced.
            bool valid = keys != item.end() && keys->is_array() && !keys->empty();
            for (std::size_t k = 0; valid && k < keys->size(); ++k) {
                const json& key = (*keys)[k];
                const auto pair = Floats(key, 2);
                valid = pair.has_value();
                if (!valid) break;
                const CurveKey parsed{(*pair)[0], (*pair)[1]};
                // Equal times are accepted and make a jump: [[0, 0], [0.5, 0], [0.5, 1]] is valid.
                // With [[0, 0], [0.5, 1], [0.4, 0]] the third key goes back in time, 0.4 < 0.5,
                // and the whole curve is dropped, not just that key.
                valid = parsed.time >= 0.0f && parsed.time <= 1.0f &&
                        (curve.keys.empty() || parsed.time >= curve.keys.back().time);
                curve.keys.push_back(parsed);
            }
            if (!valid) {
                Error(where, "'keys' must be a non-empty array of [time, value] with times ascending in 0..1; curve skipped");
                continue;
            }
            curves.push_back(std::move(curve));
        }
        return curves;
    }

    // Shared by states with an inline clip and by the children of blend trees. It yields a clip
    // whatever the input: bad parts are replaced by defaults or left out.
    AnimationClip ParseClip(const json& object, std::string name, const std::string& entry) const {
        AnimationClip clip;
        clip.name = std::move(name);
        const std::optional<float> length = Number(object, "length", entry);
        // A missing length is an error as well, so a state that has only "events" is reported and
        // plays for 1 s, the default of AnimationClip. Lengths that get through are above 0.
        if (!length || *length <= 0.0f) Error(entry, "'length' must be a number of seconds above 0; using 1");
        else clip.length = *length;
        clip.rootMotion = ParseRootMotion(object, entry);
        clip.events = ParseEvents(object, entry);
        clip.curves = ParseCurves(object, entry);
        return clip;
    }

    // The presence of "parameters" alone makes the tree 2D; a "parameter" next to it is then not
    // read. The type is settled before the children, because it decides whether they need a
    // threshold or a position.
    Motion ParseBlendTree(const json& tree, const std::string& entry) const {
        Motion motion;
        const std::string where = entry + ", blendTree";
        if (!tree.is_object()) {
            Error(where, "must be an object; the state plays nothing");
            return motion;
        }
        CheckKeys(tree, {"parameter", "parameters", "children"}, where);
        const auto pair = tree.find("parameters");
        if (pair != tree.end()) {
            motion.type = MotionType::Blend2D;
            const bool two = pair->is_array() && pair->size() == 2;
            // The size is checked first, so the items are indexed only when there are exactly two
            // of them.
            const checked::Read<std::string> x = two ? checked::StringAt((*pair)[0], "x") : checked::Read<std::string>{{}, "x"};
            const checked::Read<std::string> y = two ? checked::StringAt((*pair)[1], "y") : checked::Read<std::string>{{}, "y"};
            if (x.ok() && y.ok()) {
                motion.parameterX = FloatParameter(x.value, where, "blend parameter");
                motion.parameterY = FloatParameter(y.value, where, "blend parameter");
            } else {
                Error(where, "'parameters' must name two float parameters");
            }
        } else {
            motion.type = MotionType::Blend1D;
            const std::optional<std::string> name = Text(tree, "parameter", where);
            if (name) motion.parameterX = FloatParameter(*name, where, "blend parameter");
            else Error(where, "needs a 'parameter' (1D) or 'parameters' (2D)");
        }
        // A tree with an unresolved parameter is kept, with -1 as the index. Code that evaluates a
        // blend tree must therefore check parameterX and parameterY before using them to index the
        // parameters.
        if (motion.parameterX < 0 || (motion.type == MotionType::Blend2D && motion.parameterY < 0))
            Error(where, "a missing blend parameter reads 0");

        const json& children = Array(tree, "children", where);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const json& item = children[i];
            std::string childWhere = where + ", children[" + std::to_string(i) + "]";
            if (!item.is_object()) {
                Error(childWhere, "must be an object; child skipped");
                continue;
            }
            std::string name = Text(item, "name", childWhere).value_or("clip " + std::to_string(i));
            childWhere += " " + Quoted(name);
            CheckKeys(item, {"name", "threshold", "position", "length", "rootMotion", "events", "curves"}, childWhere);
            MotionChild child;
            // A child that cannot be placed in the blend is skipped before its clip is parsed, so
            // mistakes inside that clip are not reported until the placement is right.
            if (motion.type == MotionType::Blend1D) {
                const std::optional<float> threshold = Number(item, "threshold", childWhere);
                if (!threshold) {
                    Error(childWhere, "needs a numeric 'threshold'; child skipped");
                    continue;
                }
                child.threshold = *threshold;
            } else {
                const auto position = item.find("position");
                const auto xy = position != item.end() ? Floats(*position, 2) : std::nullopt;
                if (!xy) {
                    Error(childWhere, "needs a 'position' of two numbers; child skipped");
                    continue;
                }
                child.position = Vector2((*xy)[0], (*xy)[1]);
                // Only children accepted so far are compared, so the first at a position stays.
                // Equal thresholds in a 1D tree are not refused; the stable sort keeps them in
                // file order.
                const bool repeated = std::any_of(motion.children.begin(), motion.children.end(),
                                                  [&](const MotionChild& other) { return other.position == child.position; });
                if (repeated) {
                    Error(childWhere, "repeats the position of another child; child skipped");
                    continue;
                }
            }
            // `name` is moved from here, so the error prefix that quotes it has to be built
            // earlier, as it is above.
            child.clip = ParseClip(item, std::move(name), childWhere);
            motion.children.push_back(std::move(child));
        }
        if (motion.children.empty()) {
            Error(where, "has no usable child; the state plays nothing");
            // Resets the type along with the parameters. A motion marked Blend1D or Blend2D thus
            // has at least one child, and code that plays it may rely on that.
            motion = Motion{};
            return motion;
        }
        // 2D children stay in file order, since they have no single value to sort by.
        if (motion.type == MotionType::Blend1D)
            std::stable_sort(motion.children.begin(), motion.children.end(),
                             [](const MotionChild& a, const MotionChild& b) { return a.threshold < b.threshold; });
        return motion;
    }

    // --- transitions ---

    std::optional<TransitionCondition> ParseCondition(const json& item, const std::string& where) const {
        if (!item.is_object()) {
            Error(where, "must be an object");
            return std::nullopt;
        }
        CheckKeys(item, {"parameter", "mode", "value"}, where);
        const std::optional<std::string> name = Text(item, "parameter", where);
        // A parameter of whatever type is accepted here; whether it suits the condition is decided
        // by the mode below.
        const int parameter = name ? controller_->FindParameter(*name) : -1;
        if (parameter < 0) {
            Error(where, "needs the 'parameter' of an existing parameter");
            return std::nullopt;
        }
        const AnimatorParameterType type = controller_->parameters[static_cast<std::size_t>(parameter)].type;
        const std::optional<std::string> mode = Text(item, "mode", where);
        TransitionCondition condition;
        condition.parameter = parameter;
        // Each branch sets whether the mode suits the parameter's type, and one check after the
        // chain reports a mismatch. A new mode has to set `fits`, or it is refused for every
        // parameter.
        bool fits = false;
        bool needsValue = true;
        if (mode == "if") {
            condition.mode = ConditionMode::If;
            fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            needsValue = false;
        } else if (mode == "ifNot") {
            condition.mode = ConditionMode::IfNot;
            // Triggers are left out here although "if" takes them, so a transition cannot wait for
            // a trigger to be unset.
            fits = type == AnimatorParameterType::Bool;
            needsValue = false;
        } else if (mode == "greater" || mode == "less") {
            condition.mode = mode == "greater" ? ConditionMode::Greater : ConditionMode::Less;
            fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        } else if (mode == "equals" || mode == "notEqual") {
            condition.mode = mode == "equals" ? ConditionMode::Equals : ConditionMode::NotEqual;
            // Floats are refused for both modes; a float parameter can be compared only with
            // "greater" and "less".
            fits = type == AnimatorParameterType::Int;
        } else {
            Error(where, "'mode' must be \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
            return std::nullopt;
        }
        if (!fits) {
            Error(where, "mode " + Quoted(*mode) + " does not apply to the " +
                             std::string(AnimatorParameterTypeName(type)) + " parameter " + Quoted(*name));
            return std::nullopt;
        }
        // For "if" and "ifNot" a "value" in the file is neither read nor reported, and the
        // condition keeps 0.
        if (needsValue) {
            const std::optional<float> value = Number(item, "value", where);
            if (!value) {
                Error(where, "mode " + Quoted(*mode) + " needs a numeric 'value'");
                return std::nullopt;
            }
            condition.value = *value;
        }
        return condition;
    }

    // `layer` must already hold all its states, as the destination is stored as an index into
    // them. Faults that change when the transition fires drop it; a bad duration or offset only
    // falls back to 0.
    std::optional<AnimatorTransition> ParseTransition(const json& item, const AnimatorLayer& layer,
                                                      const std::string& where) const {
        if (!item.is_object()) {
            Error(where, "must be an object; transition dropped");
            return std::nullopt;
        }
        CheckKeys(item, {"to", "exitTime", "duration", "normalizedDuration", "offset", "conditions"}, where);
        AnimatorTransition transition;
        const std::optional<std::string> to = Text(item, "to", where);
        // The destination may be given by name or by full path, and may be the source state
        // itself. The search covers this layer alone, so a transition cannot lead into another
        // layer.
        transition.destination = to ? layer.FindState(*to) : -1;
        if (transition.destination < 0) {
            Error(where, "'to' must name a state of layer " + Quoted(layer.name) + "; transition dropped");
            return std::nullopt;
        }
        // The key is tested first because Number returns nothing for a wrong value too. Without
        // the test a mistyped exit time would look like none, and the transition could fire
        // earlier than the asset asks.
        if (item.contains("exitTime")) {
            const std::optional<float> exitTime = Number(item, "exitTime", where);
            if (!exitTime || *exitTime < 0.0f) {
                Error(where, "'exitTime' must be a number of 0 or more; transition dropped");
                return std::nullopt;
            }
            transition.hasExitTime = true;
            transition.exitTime = *exitTime;
        }
        if (item.contains("duration") && item.contains("normalizedDuration")) {
            Error(where, "give 'duration' or 'normalizedDuration', not both; transition dropped");
            return std::nullopt;
        }
        const char* durationKey = item.contains("normalizedDuration") ? "normalizedDuration" : "duration";
        // Tells how the number is to be read: 0.25 as "duration" is a quarter of a second, while
        // as "normalizedDuration" on a state of 0.8 s it is 0.25 * 0.8 = 0.2 s.
        transition.fixedDuration = !item.contains("normalizedDuration");
        const std::optional<float> duration = Number(item, durationKey, where);
        // Absent and wrong both end at 0, a change without a fade, but only the wrong one is
        // logged. The contains test is what separates them.
        if (item.contains(durationKey) && (!duration || *duration < 0.0f)) {
            Error(where, Quoted(durationKey) + " must be a number of 0 or more; using 0");
        } else {
            transition.duration = duration.value_or(0.0f);
        }
        const std::optional<float> offset = Number(item, "offset", where);
        if (item.contains("offset") && (!offset || *offset < 0.0f)) Error(where, "'offset' must be 0 or more; using 0");
        else transition.offset = offset.value_or(0.0f);

        const json& conditions = Array(item, "conditions", where);
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            const std::string conditionWhere = where + ", conditions[" + std::to_string(i) + "]";
            std::optional<TransitionCondition> condition = ParseCondition(conditions[i], conditionWhere);
            // One bad condition drops the whole transition. Leaving out just that condition would
            // let the transition fire more readily: "Grounded and Speed above 0.1" would become
            // "Grounded" alone.
            if (!condition) {
                Error(conditionWhere, "is unusable; transition dropped");
                return std::nullopt;
            }
            transition.conditions.push_back(*condition);
        }
        if (!transition.hasExitTime && transition.conditions.empty()) {
            Error(where, "needs an 'exitTime' or a condition, or it would fire every step; transition dropped");
            return std::nullopt;
        }
        return transition;
    }

    // --- layers and states ---

    void ParseState(const json& item, AnimatorLayer& layer, const std::string& where, const std::string& name) const {
        // Adds exactly one state to the layer whatever the entry holds, as ParseLayer pairs states
        // with their JSON entries by position. Transitions are not read here, since later states
        // are still unknown.
        AnimatorState state;
        state.name = name;
        state.fullPath = layer.name + "." + name;
        state.loop = Bool(item, "loop", where).value_or(false);
        const std::optional<float> speed = Number(item, "speed", where);
        // A speed of 0 is allowed and holds the state still; only negative speeds are replaced.
        if (speed && *speed < 0.0f) Error(where, "'speed' must be 0 or more; using 1");
        else state.speed = speed.value_or(1.0f);
        if (const std::optional<std::string> speedName = Text(item, "speedParameter", where)) {
            state.speedParameter = FloatParameter(*speedName, where, "speed parameter");
            if (state.speedParameter < 0) Error(where, "the state plays at its own speed");
        }

        const bool hasTree = item.contains("blendTree");
        // Any one of these keys makes the state a clip, even a lone "curves". With none of them
        // and no tree the motion stays Empty.
        const bool hasClip = item.contains("length") || item.contains("rootMotion") || item.contains("events") ||
                             item.contains("curves");
        if (hasTree && hasClip)
            Error(where, "a state with a 'blendTree' takes 'length', 'rootMotion', 'events' and 'curves' from its "
                         "children; the state's own are ignored");
        if (hasTree) {
            // The const operator[] of the JSON library requires the key to exist, which `hasTree`
            // has established.
            state.motion = ParseBlendTree(item["blendTree"], where);
        } else if (hasClip) {
            state.motion.type = MotionType::Clip;
            // The inline clip has no name of its own and takes the state's. Threshold and position
            // keep their defaults, as a single clip is not blended.
            state.motion.children.push_back(MotionChild{ParseClip(item, name, where)});
        }
        // Both spellings lead to the same index, taken before the push. For layer "Base" and state
        // "Air.Jump" the keys are "Air.Jump" and "Base.Air.Jump".
        layer.stateIndex[state.name] = static_cast<int>(layer.states.size());
        layer.stateIndex[state.fullPath] = static_cast<int>(layer.states.size());
        layer.states.push_back(std::move(state));
    }

    void ParseLayer(const json& item, std::size_t index) {
        std::string where = "layers[" + std::to_string(index) + "]";
        if (!item.is_object()) {
            Error(where, "must be an object; layer skipped");
            return;
        }
        AnimatorLayer layer;
        // The fallback name counts file entries, which can differ from the index in the
        // controller: if layers[0] is skipped, a nameless layers[1] is called "Layer 1" but
        // becomes layer 0.
        layer.name = Text(item, "name", where).value_or("Layer " + std::to_string(index));
        if (controller_->FindLayer(layer.name) >= 0) {
            Error(where, "repeats the layer name " + Quoted(layer.name) + "; layer skipped");
            return;
        }
        where += " " + Quoted(layer.name);
        CheckKeys(item, {"name", "weight", "defaultState", "ikPass", "rootMotion", "states"}, where);
        // True for the first layer accepted, not for the first in the file. If layers[0] is
        // skipped, the next usable layer becomes layer 0 and gets its full weight and its root
        // motion default.
        const bool first = controller_->layers.empty();
        const std::optional<float> weight = Number(item, "weight", where);
        if (weight && (*weight < 0.0f || *weight > 1.0f)) Error(where, "'weight' must be in 0..1; using 1");
        else layer.defaultWeight = weight.value_or(1.0f);
        // Comes after the weight is read, so an out-of-range weight on layer 0 is still reported,
        // while a valid one such as 0.5 is replaced by 1 without a message.
        if (first) layer.defaultWeight = 1.0f;
        layer.ikPass = Bool(item, "ikPass", where).value_or(false);
        layer.rootMotion = Bool(item, "rootMotion", where).value_or(first);

        // States first, transitions after: a transition may lead to a state listed later.
        const json& states = Array(item, "states", where);
        // Entry s is the JSON of layer.states[s]; skipped states are in neither list. The two
        // pushes must stay paired, or transitions would be attached to the wrong state. The
        // pointers refer to the document, which outlives this call.
        std::vector<const json*> parsed;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const json& state = states[i];
            std::string stateWhere = where + ", states[" + std::to_string(i) + "]";
            if (!state.is_object()) {
                Error(stateWhere, "must be an object; state skipped");
                continue;
            }
            const std::optional<std::string> name = Text(state, "name", stateWhere);
            if (!name) {
                Error(stateWhere, "has no name; state skipped");
                continue;
            }
            stateWhere += " " + Quoted(*name);
            CheckKeys(state, {"name", "loop", "speed", "speedParameter", "length", "rootMotion", "events", "curves",
                              "blendTree", "transitions"},
                      stateWhere);
            // Both spellings are checked because both are keys of the index. In layer "Base",
            // after a state "Jump", a state called "Base.Jump" is caught by the first test; in the
            // opposite order the second test catches it. Without them one state would take over
            // the other's key.
            if (layer.FindState(*name) >= 0 || layer.FindState(layer.name + "." + *name) >= 0) {
                Error(stateWhere, "repeats a state name of the layer; state skipped");
                continue;
            }
            ParseState(state, layer, stateWhere, *name);
            parsed.push_back(&state);
        }
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            // The reference stays valid because no state is added during this loop; only the
            // transitions of existing states grow.
            AnimatorState& state = layer.states[s];
            const std::string stateWhere = where + ", state " + Quoted(state.name);
            const json& transitions = Array(*parsed[s], "transitions", stateWhere);
            for (std::size_t t = 0; t < transitions.size(); ++t) {
                const std::string transitionWhere = stateWhere + ", transitions[" + std::to_string(t) + "]";
                // Usable transitions are added in file order, which is their priority, since the
                // first one that holds is taken. A dropped one does not disturb the order of the
                // rest.
                if (std::optional<AnimatorTransition> transition = ParseTransition(transitions[t], layer, transitionWhere))
                    state.transitions.push_back(std::move(*transition));
            }
        }

        if (layer.states.empty()) {
            Error(where, "has no usable state; it plays nothing");
            // The layer is kept without states, so layers after it do not move down by one. Users
            // of defaultState must test for -1 before indexing; "defaultState" in the file is not
            // looked at in this case.
            layer.defaultState = -1;
        } else if (const std::optional<std::string> defaultName = Text(item, "defaultState", where)) {
            layer.defaultState = layer.FindState(*defaultName);
            // An unknown name falls back to the first usable state. When the key is absent nothing
            // is logged and the index stays at 0, the same state.
            if (layer.defaultState < 0) {
                Error(where, "'defaultState' " + Quoted(*defaultName) + " is not a state of the layer; using " +
                                 Quoted(layer.states.front().name));
                layer.defaultState = 0;
            }
        }
        controller_->layers.push_back(std::move(layer));
    }

    void ParseLayers(const json& document) {
        // Checked separately because Array reads an absent key as empty without a word. Parse then
        // adds its own line that no layer is usable.
        if (!document.contains("layers")) {
            Error("document", "needs 'layers'");
            return;
        }
        const json& layers = Array(document, "layers", "document");
        // Strictly in order: each layer is checked against the names of those before it, and the
        // first one accepted is treated as layer 0.
        for (std::size_t i = 0; i < layers.size(); ++i) ParseLayer(layers[i], i);
    }

    std::string file_;
    // Not const while the parse runs, so that entries can be added; the lookups of names read the
    // same object, and see just what has been accepted so far.
    std::shared_ptr<AnimatorController> controller_;
};

}  // namespace

// Entry point. `source` names the controller and the log lines and is not opened here. The parser
// lives for this call only, so once it returns nothing here holds a writable pointer to the
// controller. Callers must be ready for null; the reasons are in the log by then.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& document, std::string_view source) {
    return ControllerParser(source).Parse(document);
}

}  // namespace engine
