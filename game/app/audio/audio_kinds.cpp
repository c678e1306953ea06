/*
 * Converts music and effect kinds to names and back by a linear search in one table per enum. Both
 * directions read the same table, so a name that is written can also be parsed.
 */
#include "game/app/audio/audio_kinds.h"

#include <array>
#include <utility>

namespace Game01::Scripts::Manager {

namespace {

// A new enumerator needs a row here and a larger array size. Without the row its name comes out as
// a number, which ParseMusicType refuses.
constexpr std::array<std::pair<MusicType, std::string_view>, 5> kMusicNames{{
    {MusicType::None, "None"},
    {MusicType::MainTheme, "MainTheme"},
    {MusicType::Battle, "Battle"},
    {MusicType::Victory, "Victory"},
    {MusicType::Defeat, "Defeat"},
}};

constexpr std::array<std::pair<SFXType, std::string_view>, 6> kSFXNames{{
    {SFXType::None, "None"},
    {SFXType::Click, "Click"},
    {SFXType::Lockbase, "Lockbase"},
    {SFXType::Unlockbase, "Unlockbase"},
    {SFXType::Jump, "Jump"},
    {SFXType::Slap, "Slap"},
}};

template <class Kind, std::size_t N>
std::string NameOf(const std::array<std::pair<Kind, std::string_view>, N>& names, Kind kind) {
    for (const auto& [value, name] : names)
        if (value == kind) return std::string(name);
    // A value without a row becomes its number, so 9 gives "9" and log lines still show what was
    // asked for.
    return std::to_string(static_cast<int>(kind));
}

template <class Kind, std::size_t N>
std::optional<Kind> KindOf(const std::array<std::pair<Kind, std::string_view>, N>& names, std::string_view name) {
    // Whole-string comparison: "click" does not match "Click".
    for (const auto& [value, text] : names)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace

std::string MusicTypeName(MusicType type) { return NameOf(kMusicNames, type); }
std::string SFXTypeName(SFXType type) { return NameOf(kSFXNames, type); }
std::optional<MusicType> ParseMusicType(std::string_view name) { return KindOf(kMusicNames, name); }
std::optional<SFXType> ParseSFXType(std::string_view name) { return KindOf(kSFXNames, name); }

}  // namespace Game01::Scripts::Manager
