/*
 * Turns one JSON object of a script into typed values, with a fallback for what is missing or
 * malformed. A reader holds a pointer into the parsed document rather than a copy, and child and
 * element readers point deeper into the same tree while extending the path used in error lines.
 * The typed reads share one pattern: look the field up, return quietly when it is absent,
 * otherwise convert it or log an error and carry on.
 */
#include "sdk/common/script_reader.h"

#include <cmath>

#include "engine/kernel/log.h"

namespace sdk {

namespace {
// A function-local static lives on after the reader that points to it, so node_ can refer to it
// where a temporary would dangle.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
}  // namespace

ScriptReader::ScriptReader(std::string scriptName, std::string path, const nlohmann::json& node)
    : scriptName_(std::move(scriptName)), path_(std::move(path)), node_(&node) {
    if (!node_->is_object()) {
        engine::log::Error(scriptName_ + ": " + (path_.empty() ? std::string("the script") : path_) +
                           " must be an object, got " + engine::json::Describe(*node_) + "; using the defaults");
        // From here every lookup misses, so the later reads fall back without further error lines.
        node_ = &EmptyObject();
    }
}

// A field holding null is found and gives a non-null pointer; only an absent field gives nullptr.
const nlohmann::json* ScriptReader::Find(std::string_view field) const {
    const auto it = node_->find(field);
    return it == node_->end() ? nullptr : &*it;
}

// An absent child reads as an empty object, so its fields fall back silently; a present child of
// another kind is reported by the constructor.
ScriptReader ScriptReader::Child(std::string_view field) const {
    const nlohmann::json* child = Find(field);
    return ScriptReader(scriptName_, FieldPath(field), child != nullptr ? *child : EmptyObject());
}

// at() throws when the field or index does not exist, so callers check the list's size first, as
// ReadSequence does.
ScriptReader ScriptReader::Element(std::string_view field, std::size_t index) const {
    return ScriptReader(scriptName_, FieldPath(field) + "[" + std::to_string(index) + "]", node_->at(field).at(index));
}

std::string ScriptReader::FieldPath(std::string_view field) const {
    return path_.empty() ? std::string(field) : path_ + "." + std::string(field);
}

void ScriptReader::Report(std::string_view field, std::string_view problem) const {
    engine::log::Error(scriptName_ + ": " + FieldPath(field) + ": " + std::string(problem));
}

void ScriptReader::ReportUnknownFields(std::initializer_list<std::string_view> known) const {
    for (const auto& [name, value] : node_->items()) {
        bool isKnown = false;
        for (std::string_view candidate : known) isKnown = isKnown || candidate == name;
        if (!isKnown) Report(name, "unknown field; ignored");
    }
}

std::int64_t ScriptReader::MillisAsMicros(std::string_view field, std::int64_t fallbackMicros) const {
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return fallbackMicros;
    // An hour is far beyond any latency a run wants, and keeps the arithmetic in range.
    constexpr double kLongestMillis = 3'600'000.0;
    const auto millis = engine::json::NumberAt(*value, FieldPath(field), 0.0, kLongestMillis);
    // Rounds to the nearest microsecond: 0.0006 ms is 0.6 and becomes 1. The longest value gives
    // 3,600,000,000, which needs the 64-bit type.
    if (millis.ok()) return static_cast<std::int64_t>(std::llround(millis.value * 1000.0));
    Report(field, "expected milliseconds from 0 to 3600000, got " + engine::json::Describe(*value) + "; using " +
                      std::to_string(fallbackMicros / 1000));
    return fallbackMicros;
}

std::optional<std::string> ScriptReader::Fault(std::optional<std::string> fallback) const {
    const nlohmann::json* value = Find("fault");
    if (value == nullptr) return fallback;
    // An explicit null clears a fault carried by the fallback, unlike an absent field, which keeps
    // it.
    if (value->is_null()) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    Report("fault", "expected a message or null, got " + engine::json::Describe(*value) + "; the step completes");
    return std::nullopt;
}

// The checked reader's error already names the field; the reader adds what it uses instead.
bool ScriptReader::Bool(std::string_view field, bool fallback) const {
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return fallback;
    const auto read = engine::json::BoolAt(*value, FieldPath(field));
    if (read.ok()) return read.value;
    engine::log::Error(scriptName_ + ": " + read.error + "; using " + (fallback ? "true" : "false"));
    return fallback;
}

std::int64_t ScriptReader::Integer(std::string_view field, std::int64_t fallback) const {
    const nlohmann::json* value = Find(field);
    if (value == nullptr) return fallback;
    const auto read = engine::json::IntegerAt(*value, FieldPath(field));
    if (read.ok()) return read.value;
    engine::log::Error(scriptName_ + ": " + read.error + "; using " + std::to_string(fallback));
    return fallback;
}

std::optional<std::string> ScriptReader::Text(std::string_view field) const {
    const nlohmann::json* value = Find(field);
    if (value == nullptr || value->is_null()) return std::nullopt;
    auto read = engine::json::StringAt(*value, FieldPath(field));
    if (read.ok()) return std::move(read.value);
    engine::log::Error(scriptName_ + ": " + read.error + "; ignored");
    return std::nullopt;
}

}  // namespace sdk
