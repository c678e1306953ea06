#pragma once
// Reading a whole file from outside the code, safely: only a regular file (a symbolic link to one
// is followed) is read, and only up to a size. Opening does not wait for a named pipe's writer, and
// a device is refused before a byte is read from it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing with `*error` (when given) saying why: it cannot be opened or read,
// it is not a regular file ("not a regular file"), or it holds more than `maxBytes` ("larger than
// N bytes"). Errors name the file quoted.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* error = nullptr);

}  // namespace engine
