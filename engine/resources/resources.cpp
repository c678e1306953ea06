/*
 * Turns asset names into files under one root and keeps each parsed document in a map, which
 * doubles as the cache. LoadJson looks in the map first, then checks the name, the file and the
 * JSON in that order, and stores only a document that passed all three. Exists takes the same
 * first steps but stops at the file's presence, so it can be true for an asset that LoadJson
 * cannot parse.
 */
#include "engine/resources/resources.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"

#ifndef SNORF_DEFAULT_ASSETS_DIR
#error "SNORF_DEFAULT_ASSETS_DIR must name the assets folder (see engine/resources/CMakeLists.txt)"
#endif

namespace engine {

namespace {

using json::QuotedPath;

// Names can hold any byte; the log line shows a NUL as "\0" rather than cutting the text.
std::string Printable(std::string_view name) {
    std::string text = "'";
    for (const char c : name) {
        if (c == '\0') text += "\\0";
        else text += c;
    }
    return text + "'";
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

// The environment is read on each call, so a change affects only Resources built afterwards.
std::filesystem::path Resources::DefaultRoot() {
    const char* fromEnvironment = std::getenv("SNORF_ASSETS_DIR");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return SNORF_DEFAULT_ASSETS_DIR;
}

// Joining an absolute path to the root would replace the root, hence the test for a leading slash.
// The test for ".." is on the text, not on path parts, so "a..b" is refused too.
bool Resources::IsSafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The extension is appended, not substituted: "a.b" becomes "a.b.json". Callers check the name
// first.
std::filesystem::path Resources::PathOf(std::string_view name) const {
    return root_ / (std::string(name) + ".json");
}

const nlohmann::json* Resources::LoadJson(std::string_view name) {
    // A hit needs no name check, because only accepted names are ever stored.
    if (const auto found = loaded_.find(name); found != loaded_.end()) return &found->second;
    if (!IsSafeName(name)) {
        log::Error("Resources: refused asset name " + Printable(name) +
                   ": names are relative, without '..', '\\' or NUL");
        return nullptr;
    }
    const std::filesystem::path path = PathOf(name);
    std::error_code code;
    // With the error code given, a failed query reads as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, code)) {
        log::Error("Resources: cannot load " + QuotedPath(path) + ": " +
                   (std::filesystem::exists(path, code) ? "not a regular file" : "no such file"));
        return nullptr;
    }
    json::Document document = json::ReadFile(path);
    if (!document.ok()) {
        log::Error("Resources: cannot load asset " + document.error);
        return nullptr;
    }
    // The key is copied, so the caller's view may end after the call.
    return &loaded_.emplace(std::string(name), std::move(document.value)).first->second;
}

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
