/*
 * Turns two JSON documents into generated tones in the clip registry and into lists that pair a
 * kind with its clip. The tones have to be loaded first, because each entry looks its clip up by
 * name in that registry. A bad item is logged and skipped while its neighbours are still read; a
 * missing or wrongly shaped document or array leaves the result empty for that part. Nothing is
 * thrown on purpose here, so callers see problems through the log, the returned count and shorter
 * lists.
 */
#include "game/app/audio/audio_assets.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip_registry.h"
#include "engine/kernel/log.h"
#include "engine/resources/resources.h"

namespace Game01::Scripts::Manager {

namespace {

using nlohmann::json;

// `entry` is a place in the file: an item such as "tones[0]", an array's name, or "document" for
// the top level. Asset names carry no extension, so ".json" is added here to name the real file.
void Report(std::string_view asset, const std::string& entry, const std::string& problem) {
    engine::log::Error(std::string(asset) + ".json: " + entry + ": " + problem);
}

// 20000 rather than 20000.000000.
std::string Shown(float value) { return json(value).dump(); }

// A finite number in [low, high] (low exclusive when `lowOpen`); nothing, with an error line,
// otherwise.
std::optional<float> NumberIn(const json& tone, const char* member, const std::string& entry, float low, bool lowOpen,
                              float high) {
    const auto it = tone.find(member);
    if (it == tone.end() || !it->is_number()) {
        Report(AudioAssets::Clips, entry, std::string("'") + member + "' must be a number");
        return std::nullopt;
    }
    // Checked as a double, before narrowing to float. An amplitude of 1.00000001 is refused here,
    // although as a float it would round to 1 and pass.
    const double value = it->get<double>();
    const bool aboveLow = lowOpen ? value > low : value >= low;
    if (!std::isfinite(value) || !aboveLow || value > high) {
        Report(AudioAssets::Clips, entry,
               std::string("'") + member + "' is " + it->dump() + ", outside " + (lowOpen ? "(" : "[") + Shown(low) +
                   ", " + Shown(high) + "]");
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// A null result has two meanings: the member is absent, which is not logged, or it is not an
// array, which is. A caller that requires the member must test for it first, as LoadAudioClips
// does. The pointer leads into `document` and is valid no longer than that is.
const json* ArrayMember(const json& document, std::string_view asset, const char* member) {
    const auto it = document.find(member);
    if (it == document.end()) return nullptr;
    if (!it->is_array()) {
        Report(asset, member, "must be an array");
        return nullptr;
    }
    return &*it;
}

// The kind and clip of one entry; the parse function maps the kind's name.
template <class Kind, class Parse>
std::optional<std::pair<Kind, std::shared_ptr<const engine::AudioClip>>> ReadEntry(
    const json& item, const std::string& entry, const char* kindName, Parse parse, engine::AudioClipRegistry& clips) {
    // The checks run in order and stop at the first failure, so one entry gives at most one error
    // line even when both its members are wrong.
    if (!item.is_object()) {
        Report(AudioAssets::Entries, entry, "must be an object with 'type' and 'clip'");
        return std::nullopt;
    }
    const auto type = item.find("type");
    const auto clip = item.find("clip");
    // Kinds are accepted by name alone: a number is refused even if it equals an enum value, so
    // {"type": 1} is an error.
    if (type == item.end() || !type->is_string()) {
        Report(AudioAssets::Entries, entry, "'type' must be the name of a " + std::string(kindName));
        return std::nullopt;
    }
    const std::optional<Kind> kind = parse(type->get<std::string>());
    if (!kind) {
        Report(AudioAssets::Entries, entry, "unknown " + std::string(kindName) + " '" + type->get<std::string>() + "'");
        return std::nullopt;
    }
    if (clip == item.end() || !clip->is_string() || clip->get<std::string>().empty()) {
        Report(AudioAssets::Entries, entry, "'clip' must be a clip name");
        return std::nullopt;
    }
    const std::string clipName = clip->get<std::string>();
    // Find comes before Get because its null result is what reveals an undefined name. Get then
    // supplies a clip to keep in the entry, so this case is logged but does not drop the entry.
    std::shared_ptr<const engine::AudioClip> found = clips.Find(clipName);
    if (!found) {
        Report(AudioAssets::Entries, entry,
               "clip '" + clipName + "' is not among the tones of " + std::string(AudioAssets::Clips) + "; it is silent");
        found = clips.Get(clipName);
    }
    return std::make_pair(*kind, std::move(found));
}

}  // namespace

int LoadAudioClips(engine::Resources& resources, engine::AudioClipRegistry& clips) {
    const json* document = resources.LoadJson(AudioAssets::Clips);
    if (document == nullptr) return 0;  // the loader has said why
    if (!document->is_object()) {
        Report(AudioAssets::Clips, "document", "must be an object with a 'tones' array");
        return 0;
    }
    // "tones" is required, and ArrayMember says nothing about an absent member, so the absence is
    // reported here.
    if (!document->contains("tones")) {
        Report(AudioAssets::Clips, "document", "has no 'tones' array");
        return 0;
    }
    const json* tones = ArrayMember(*document, AudioAssets::Clips, "tones");
    if (tones == nullptr) return 0;
    int made = 0;
    // Names seen during this call, not those in the registry, so a duplicate means two tones in
    // the same document.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < tones->size(); ++i) {
        const json& tone = (*tones)[i];
        std::string entry = "tones[" + std::to_string(i) + "]";
        if (!tone.is_object()) {
            Report(AudioAssets::Clips, entry, "must be an object");
            continue;
        }
        const auto name = tone.find("name");
        if (name == tone.end() || !name->is_string() || name->get<std::string>().empty()) {
            Report(AudioAssets::Clips, entry, "'name' must be a clip name");
            continue;
        }
        const std::string clipName = name->get<std::string>();
        // From here on messages carry the name as well as the index, as in "tones[1] 't'".
        entry += " '" + clipName + "'";
        if (!names.insert(clipName).second) {
            Report(AudioAssets::Clips, entry, "a tone of this name is already defined; the first one is kept");
            continue;
        }
        // All three members are read before the result is tested, so a tone with several bad
        // numbers gets a line for each in one run. Zero is refused for "hz" and "seconds", whose
        // low end is open, but is a valid amplitude.
        const auto hz = NumberIn(tone, "hz", entry, 0.0f, true, 20000.0f);
        const auto seconds = NumberIn(tone, "seconds", entry, 0.0f, true, 600.0f);
        const auto amplitude = NumberIn(tone, "amplitude", entry, 0.0f, false, 1.0f);
        if (!hz || !seconds || !amplitude) continue;
        clips.GenerateTone(clipName, *hz, *seconds, *amplitude);
        ++made;
    }
    return made;
}

MasterAudio::Entries LoadMasterAudioEntries(engine::Resources& resources, engine::AudioClipRegistry& clips) {
    MasterAudio::Entries entries;
    const json* document = resources.LoadJson(AudioAssets::Entries);
    if (document == nullptr) return entries;
    if (!document->is_object()) {
        Report(AudioAssets::Entries, "document", "must be an object with 'musicEntries' and 'sfxEntries'");
        return entries;
    }
    // Either list may be absent without an error, so {} yields two empty lists. A list of the
    // wrong type is reported and the other one is still read.
    if (const json* music = ArrayMember(*document, AudioAssets::Entries, "musicEntries")) {
        for (std::size_t i = 0; i < music->size(); ++i) {
            const auto read = ReadEntry<MusicType>((*music)[i], "musicEntries[" + std::to_string(i) + "]", "MusicType",
                                                   ParseMusicType, clips);
            // Entries keep the order of the file and repeated kinds are not filtered; MasterAudio
            // depends on that order when it lets the later one win.
            if (read) entries.musicEntries.push_back({read->first, read->second});
        }
    }
    if (const json* sfx = ArrayMember(*document, AudioAssets::Entries, "sfxEntries")) {
        for (std::size_t i = 0; i < sfx->size(); ++i) {
            const auto read = ReadEntry<SFXType>((*sfx)[i], "sfxEntries[" + std::to_string(i) + "]", "SFXType",
                                                 ParseSFXType, clips);
            if (read) entries.sfxEntries.push_back({read->first, read->second});
        }
    }
    return entries;
}

}  // namespace Game01::Scripts::Manager
