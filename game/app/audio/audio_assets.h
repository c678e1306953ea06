#pragma once
// The game's sounds as data. The game ships no recordings: every clip is a generated tone,
// described in the asset "audio/clips", and "audio/MasterAudio" says which clip plays for each
// kind of music and effect.
//
//   audio/clips.json        {"tones": [{"name": "sfx_click", "hz": 880, "seconds": 0.06,
//                                       "amplitude": 0.3}, ...]}
//   audio/MasterAudio.json  {"musicEntries": [{"type": "MainTheme", "clip": "music_main_theme"}],
//                            "sfxEntries":   [{"type": "Click", "clip": "sfx_click"}, ...]}
//
// Both are checked when read: every problem gets an error line naming the file, the entry and
// the problem, and the entry is left out (an entry naming a clip that no tone defines keeps
// silence in its place, so the kind is still known).

#include <string_view>

#include "game/app/audio/master_audio.h"

namespace engine {
class AudioClipRegistry;
class Resources;
}  // namespace engine

namespace Game01::Scripts::Manager {

struct AudioAssets {
    static constexpr std::string_view Clips = "audio/clips";
    static constexpr std::string_view Entries = "audio/MasterAudio";
};

// Generates every tone of the clips asset into `clips`; returns how many were made.
int LoadAudioClips(engine::Resources& resources, engine::AudioClipRegistry& clips);

// The music and effect entries, their clips taken from `clips`.
MasterAudio::Entries LoadMasterAudioEntries(engine::Resources& resources, engine::AudioClipRegistry& clips);

}  // namespace Game01::Scripts::Manager
