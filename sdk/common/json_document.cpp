/*
 * Parses JSON text into a JsonDocument that holds either a value or an error. A callback watches
 * the parser's events to catch repeated keys, which nlohmann accepts without an exception.
 * ReadJsonFile reads the whole file, hands it to ParseJsonText and puts the path in front of the
 * error.
 */
#include "sdk/common/json_document.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace sdk {

namespace {
// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well alone.
std::string WithoutExceptionTag(std::string message) {
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}
}  // namespace

JsonDocument ParseJsonText(std::string_view text) {
    JsonDocument document;
    // A stack with one key set per object still open, so the same key at two depths is no repeat:
    // in {"a":{"b":1},"b":2} the inner set is gone before the outer "b" arrives.
    std::vector<std::set<std::string>> keysPerObject;
    std::string repeatedKey;
    const nlohmann::json::parser_callback_t watchKeys = [&](int, nlohmann::json::parse_event_t event,
                                                           nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            keysPerObject.emplace_back();
        } else if (event == Event::object_end) {
            if (!keysPerObject.empty()) keysPerObject.pop_back();
        } else if (event == Event::key && !keysPerObject.empty() && parsed.is_string()) {
            const auto& key = parsed.get_ref<const std::string&>();
            // The first repeat is kept for the message; later ones do not overwrite it.
            if (!keysPerObject.back().insert(key).second && repeatedKey.empty()) repeatedKey = key;
        }
        // Returning true keeps the element; false would drop it from the parsed value.
        return true;
    };
    try {
        document.value = nlohmann::json::parse(text.begin(), text.end(), watchKeys);
    } catch (const nlohmann::json::exception& e) {
        document.value = nullptr;
        document.error = WithoutExceptionTag(e.what());
        return document;
    }
    // The repeat is judged only after parsing succeeds, so a syntax error takes precedence over
    // it.
    if (!repeatedKey.empty()) {
        document.value = nullptr;
        document.error = "the key '" + repeatedKey + "' appears twice in one object";
    }
    return document;
}

std::string QuotedPath(const std::filesystem::path& path) {
    // Built by appending: "'" + path.string() trips a false -Wrestrict of g++ 12 at -O3.
    std::string quoted(1, '\'');
    quoted.append(path.string()).push_back('\'');
    return quoted;
}

JsonDocument ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return JsonDocument{nullptr, "cannot read " + QuotedPath(path)};
    std::ostringstream text;
    text << file.rdbuf();
    JsonDocument document = ParseJsonText(text.str());
    if (!document.ok()) document.error = QuotedPath(path) + ": " + document.error;
    return document;
}

}  // namespace sdk
