/*
 * Loads JSON assets by name from a root folder and caches the documents it accepts. LoadJson tries
 * the cache, checks the name, maps it to a path, then reads and parses the file; a failure is
 * logged, gives null and caches nothing, so a later call tries again. Exists applies the same name
 * rules but does not open the file.
 */
#include "engine/resources/resources.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/kernel/log.h"

#ifndef SNORF_DEFAULT_ASSETS_DIR
#error "SNORF_DEFAULT_ASSETS_DIR must name the assets folder (see engine/resources/CMakeLists.txt)"
#endif

namespace engine {

namespace {

using Json = nlohmann::json;

std::string QuotedPath(const std::filesystem::path& path) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + path + "'".
    std::string quoted;
    quoted.reserve(path.native().size() + 2);
    quoted += '\'';
    quoted += path.native();
    quoted += '\'';
    return quoted;
}

// Names can hold any byte; the log line shows a NUL as "\0" rather than cutting the text.
std::string Printable(std::string_view name) {
    std::string text = "'";
    for (const char c : name) {
        if (c == '\0') text += "\\0";
        else text += c;
    }
    return text + "'";
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string text;
    char buffer[16384];
    // The last read usually comes up short and fails, yet gcount still holds what it got. A file
    // of 20000 bytes arrives as 16384, then 3616, and a count of 0 ends the loop.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    // Reaching the end sets the fail bit as well, so only the bad bit tells a real read error.
    if (stream.bad()) return std::nullopt;
    return text;
}

// Parses JSON text, refusing a key repeated within one object (the parser would keep only the
// last). Throws nlohmann::json::exception on malformed text.
Json ParseWithoutDuplicateKeys(const std::string& text, std::string& duplicate) {
    // One key set for each object still open, innermost last. The key in {"a": {"a": 1}} is
    // therefore no repeat, while {"a": 1, "a": 2} is.
    std::vector<std::set<std::string>> openObjects;
    Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: openObjects.emplace_back(); break;
            case Json::parse_event_t::object_end: openObjects.pop_back(); break;
            case Json::parse_event_t::key:
                if (!openObjects.back().insert(parsed.get<std::string>()).second && duplicate.empty())
                    duplicate = parsed.get<std::string>();
                break;
            default: break;
        }
        // Returning false would drop the value from the document. The callback only records a
        // repeated key, and LoadJson refuses the document after the parse.
        return true;
    };
    return Json::parse(text, watch);
}

// "parse error at line 3, column 5: syntax error ..." out of the library's message, which starts
// with an exception id the reader does not need.
std::string ParseProblem(const Json::exception& e) {
    const std::string what = e.what();
    // The id ends in "] ", so the text starts two characters later; a message without that marker
    // is shown whole.
    const std::size_t start = what.find("] ");
    return start == std::string::npos ? what : what.substr(start + 2);
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::DefaultRoot() {
    const char* fromEnvironment = std::getenv("SNORF_ASSETS_DIR");
    // A variable that is set but empty counts as unset.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return SNORF_DEFAULT_ASSETS_DIR;
}

bool Resources::IsSafeName(std::string_view name) {
    // A leading slash must be refused because joining an absolute path to the root would replace
    // the root. Inner slashes are fine, so "ui/shop" reaches a subfolder, while ".." is refused
    // anywhere, even in "a..b".
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path Resources::PathOf(std::string_view name) const {
    // Appended as text, so a dot in the name survives: "shop.v2" becomes "shop.v2.json".
    return root_ / (std::string(name) + ".json");
}

const nlohmann::json* Resources::LoadJson(std::string_view name) {
    if (const auto found = loaded_.find(name); found != loaded_.end()) return &found->second;
    if (!IsSafeName(name)) {
        log::Error("Resources: refused asset name " + Printable(name) +
                   ": names are relative, without '..', '\\' or NUL");
        return nullptr;
    }
    const std::filesystem::path path = PathOf(name);
    // Passing an error code makes a filesystem failure read as false instead of throwing.
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        log::Error("Resources: cannot load " + QuotedPath(path) + ": " +
                   (std::filesystem::exists(path, code) ? "not a regular file" : "no such file"));
        return nullptr;
    }
    const std::optional<std::string> text = ReadText(path);
    if (!text) {
        log::Error("Resources: cannot read " + QuotedPath(path));
        return nullptr;
    }

    std::string duplicate;
    Json document;
    try {
        document = ParseWithoutDuplicateKeys(*text, duplicate);
    } catch (const Json::exception& e) {
        log::Error("Resources: " + QuotedPath(path) + " is not valid JSON: " + ParseProblem(e));
        return nullptr;
    }
    if (!duplicate.empty()) {
        log::Error("Resources: " + QuotedPath(path) + " repeats the key '" + duplicate +
                   "' within one object");
        return nullptr;
    }
    // The caller gets a pointer into the cache, not a copy, so it must not outlive this object.
    return &loaded_.emplace(std::string(name), std::move(document)).first->second;
}

// True promises a cached document or a regular file, not that LoadJson will succeed: the content
// may still be malformed.
bool Resources::Exists(std::string_view name) const {
    if (loaded_.find(name) != loaded_.end()) return true;
    if (!IsSafeName(name)) {
        log::Error("Resources: refused asset name " + Printable(name) +
                   ": names are relative, without '..', '\\' or NUL");
        return false;
    }
    std::error_code code;
    return std::filesystem::is_regular_file(PathOf(name), code);
}

}  // namespace engine
