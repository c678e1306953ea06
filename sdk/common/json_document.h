#pragma once
// Strict reading of the JSON files a person edits (scripts, server values): text that is not JSON
// is refused with its line and column, and so is an object that repeats a key, since the reader
// would otherwise keep one of the two values without a word.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

struct JsonDocument {
    nlohmann::json value;
    std::string error;  // empty when the document was read
    bool ok() const { return error.empty(); }
};

JsonDocument ParseJsonText(std::string_view text);
// The error names the file.
JsonDocument ReadJsonFile(const std::filesystem::path& path);

// "'<path>'", for error lines that name a file.
std::string QuotedPath(const std::filesystem::path& path);

}  // namespace sdk
