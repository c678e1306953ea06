#pragma once
// Strict reading of the JSON files a person edits (scripts, server values), through the engine's
// checked reader: text that is not JSON is refused with its line and column, and so is an object
// that repeats a key or text nested too deeply.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/json/checked_json.h"

namespace sdk {

using JsonDocument = engine::json::Document;

inline JsonDocument ParseJsonText(std::string_view text) { return engine::json::Parse(text); }
// The error names the file.
inline JsonDocument ReadJsonFile(const std::filesystem::path& path) { return engine::json::ReadFile(path); }

// "'<path>'", for error lines that name a file.
inline std::string QuotedPath(const std::filesystem::path& path) { return engine::json::QuotedPath(path); }

}  // namespace sdk
