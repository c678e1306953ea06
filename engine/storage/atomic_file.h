#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `contents` so that a crash at any moment leaves either the old
// file or the new one, never a mix: the bytes go to a temporary file in the same directory, are
// flushed to disk, the temporary is renamed over the target and the directory is flushed too.
// Missing parent directories are created. On failure the old file is untouched, the temporary is
// removed, `*error` (when given) says what failed, and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* error = nullptr);

// The whole of a regular file as bytes (a symbolic link to one is followed), or nothing when it
// cannot be opened or read, is not a regular file (a directory, a named pipe, a device: none is
// read, and opening a pipe does not wait for a writer), or holds more than `maxBytes`; `*error`
// (when given) then says why.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr,
                                         std::size_t maxBytes = std::size_t(-1));

// Removes the temporary files that WriteFileAtomically(path) left beside `path` in processes that
// are no longer running (killed between writing and renaming). Returns how many it removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& path);

}  // namespace engine
