/*
 * Chooses the folder for player data from environment variables, with the current directory as the
 * last resort. The name is checked before any variable is read, so a bad one is logged even when
 * SNORF_DATA_DIR decides the path and the name goes unused.
 */
#include "engine/storage/user_data_directory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/kernel/log.h"

namespace engine {

namespace {

constexpr std::string_view kFallbackAppName = "game";

bool IsSafeFolderName(std::string_view name) {
    // The length of 3 keeps the NUL in the searched set.
    return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The variable's value when it is set and not empty.
std::string_view Environment(const char* name) {
    // A view must not be built from a null pointer. The view returned points into the
    // environment's own storage, so use it before anything changes the variable.
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::filesystem::path UserDataDirectory(std::string_view appName) {
    std::string folder(appName);
    if (!IsSafeFolderName(appName)) {
        log::Error("UserDataDirectory: application name '" + folder +
                   "' is not a plain folder name; using '" + std::string(kFallbackAppName) + "'");
        folder = kFallbackAppName;
    }

    if (const std::string_view data = Environment("SNORF_DATA_DIR"); !data.empty())
        return std::filesystem::path(data);
    // An empty path is not absolute, so this one test also covers the unset variable.
    if (const std::filesystem::path xdg(Environment("XDG_DATA_HOME")); xdg.is_absolute())
        return xdg / folder;
    if (const std::string_view home = Environment("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local" / "share" / folder;

    // This overload reports failure through the code instead of throwing; the result is then a
    // relative path such as "Snorflets-data".
    std::error_code code;
    const std::filesystem::path current = std::filesystem::current_path(code);
    return (code ? std::filesystem::path() : current) / (folder + "-data");
}

}  // namespace engine
