#pragma once
// Reads one object of a stand-in's script. A missing field quietly gives its fallback; a field of
// the wrong kind, an unknown name or an unknown field gives an error line naming the script and
// the field's path (e.g. "store script: launchReview[1].error: ...") and the fallback is kept, so
// a bad script never stops a run.
//
// Shapes every script shares:
//   latency   "latencyMs": milliseconds of real time, a number >= 0
//   fault     "fault": a text (the task throws with that message) or null / absent (it completes)
//   sequence  one step object, or a list of them used one per call (the last one repeats)

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/checked_json.h"
#include "sdk/common/enum_names.h"
#include "sdk/common/scripted_sequence.h"

namespace sdk {

class ScriptReader {
public:
    // `node` must outlive the reader.
    ScriptReader(std::string scriptName, std::string path, const nlohmann::json& node);

    // False, with an error line, when the node is not an object; every read then falls back.
    bool isObject() const { return node_->is_object(); }
    const nlohmann::json* Find(std::string_view field) const;
    ScriptReader Child(std::string_view field) const;
    // Item `index` of the list under `field`, which must exist.
    ScriptReader Element(std::string_view field, std::size_t index) const;

    // Milliseconds of real time (0 to an hour) under `field`, as microseconds.
    std::int64_t MillisAsMicros(std::string_view field, std::int64_t fallbackMicros) const;
    std::int64_t LatencyMicros(std::int64_t fallbackMicros) const { return MillisAsMicros("latencyMs", fallbackMicros); }
    std::optional<std::string> Fault(std::optional<std::string> fallback) const;
    bool Bool(std::string_view field, bool fallback) const;
    std::int64_t Integer(std::string_view field, std::int64_t fallback) const;
    std::optional<std::string> Text(std::string_view field) const;

    template <class E, std::size_t N>
    E Enum(std::string_view field, const EnumNames<E, N>& names, E fallback) const {
        const nlohmann::json* value = Find(field);
        if (value == nullptr) return fallback;
        if (value->is_string()) {
            if (auto parsed = ParseIn(names, value->get_ref<const std::string&>())) return *parsed;
        }
        Report(field, "expected " + ListOf(names) + ", got " + engine::json::Describe(*value) + "; using " +
                          std::string(NameIn(names, fallback)));
        return fallback;
    }

    // Error lines for fields this reader does not know, which are most often typing mistakes.
    void ReportUnknownFields(std::initializer_list<std::string_view> known) const;
    void Report(std::string_view field, std::string_view problem) const;

    const std::string& path() const { return path_; }
    const nlohmann::json& node() const { return *node_; }

private:
    std::string FieldPath(std::string_view field) const;

    std::string scriptName_;
    std::string path_;
    const nlohmann::json* node_;
};

// Reads the sequence under `field`: a step object or a list of them; each step starts from
// `fallback`, and `readStep(reader, fallback)` fills in what the step gives. Absent: the fallback.
template <class T, class ReadStep>
ScriptedSequence<T> ReadSequence(const ScriptReader& parent, std::string_view field, const T& fallback,
                                 ReadStep readStep) {
    const nlohmann::json* node = parent.Find(field);
    if (node == nullptr) return ScriptedSequence<T>(fallback);
    if (!node->is_array()) return ScriptedSequence<T>(readStep(parent.Child(field), fallback));
    std::vector<T> steps;
    for (std::size_t i = 0; i < node->size(); ++i) steps.push_back(readStep(parent.Element(field, i), fallback));
    if (steps.empty()) steps.push_back(fallback);
    return ScriptedSequence<T>(std::move(steps));
}

}  // namespace sdk
