#pragma once
// Where the game keeps what it writes for the player (settings, progress).

#include <filesystem>
#include <string_view>

namespace engine {

// The first that applies:
//   $SNORF_DATA_DIR                 when set and not empty (used as given, for tests and tools);
//   $XDG_DATA_HOME/<appName>        when set to an absolute path (relative ones are ignored, as
//                                   the XDG base directory rules ask);
//   $HOME/.local/share/<appName>    when HOME is set and not empty;
//   <current directory>/<appName>-data.
// An appName that is empty, ".", or holds a path separator, ".." or a NUL would reach outside
// its own folder: it is reported as an error and "game" is used instead.
// The directory is not created; WriteFileAtomically creates it on the first write.
std::filesystem::path UserDataDirectory(std::string_view appName);

}  // namespace engine
