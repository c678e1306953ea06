#pragma once
// Whole-file reads and crash-safe whole-file writes.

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

// The whole file as bytes, or nothing when it cannot be opened or read (a directory cannot be
// read); `*error` (when given) then says why.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr);

}  // namespace engine
