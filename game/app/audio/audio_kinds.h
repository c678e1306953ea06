#pragma once
// The kinds of music and sound effect that callers ask MasterAudio for, and their names as
// written in data files and log lines.

#include <optional>
#include <string>
#include <string_view>

namespace Game01::Scripts::Manager {

enum class MusicType : int { None = 0, MainTheme = 1, Battle = 2, Victory = 3, Defeat = 4 };

enum class SFXType : int { None = 0, Click = 1, Lockbase = 2, Unlockbase = 3, Jump = 4, Slap = 5 };

// "MainTheme", "Slap", ...; a value outside the list reads as its number.
std::string MusicTypeName(MusicType type);
std::string SFXTypeName(SFXType type);

// The kind of that exact name (case-sensitive); nothing when there is none.
std::optional<MusicType> ParseMusicType(std::string_view name);
std::optional<SFXType> ParseSFXType(std::string_view name);

}  // namespace Game01::Scripts::Manager
