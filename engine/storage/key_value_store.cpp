/*
 * Keeps typed settings in a map in memory and saves them as one JSON file. Construction follows
 * links to the real target and loads it once; from then on getters read only the map, setters
 * check text and floats before changing it, and the settings reach the disk only when Save writes
 * the whole map. A damaged file is renamed aside before another takes its place. Two flags carry
 * Load's findings to Save: refusedPath_ blocks saving altogether, and damagedFileInPlace_ makes
 * Save try the rename again first.
 */
#include "engine/storage/key_value_store.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/json/checked_json.h"
#include "engine/kernel/log.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

// Written to each file and the only value ParseStore accepts. A file with another number is
// treated as damaged and moved aside, so raising this without still reading the old form would
// lose users their settings.
constexpr int kFormat = 1;
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

using Json = nlohmann::json;
using Value = std::variant<std::int32_t, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

using json::QuotedPath;
using log::Quoted;

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past
// U+10FFFF. The JSON writer refuses anything else, so it is refused before it enters the store.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Bytes 80 to BF can only continue a character, C0 and C1 could only begin overlong forms,
        // and F5 upward would pass U+10FFFF, so none of them may lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07u;
        } else {
            return false;
        }
        // Checked before the loop below, which would otherwise read past the end of a text cut off
        // inside a character.
        if (text.size() - i < length) return false;
        // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29
        // gives 0xE9.
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            point = (point << 6) | (next & 0x3Fu);
        }
        // Catches what the lead byte alone cannot: E0 80 80 decodes to 0, below 0x800; ED A0 80
        // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000, past the last code point.
        const std::uint32_t smallest = length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u;
        if (point < smallest || point > 0x10FFFFu || (point >= 0xD800u && point <= 0xDFFFu)) return false;
        i += length;
    }
    return true;
}

// The double that the float's shortest decimal form reads as, so the file says "0.1" rather
// than "0.10000000149011612". Reading that decimal as a double and then rounding to float gives
// back the float for all but two finite floats (+-7.038531e-26, double rounding); those are
// written exactly.
double ShortestDouble(float value) {
    char text[64];
    // The float overload gives the shortest digits that identify the float; for a double they
    // would be the long ones. No terminator is written, so written.ptr marks the end for
    // from_chars.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    // The comparison is what finds the exceptions: when the decimal does not round back to the
    // same float, the exact value is returned instead.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// A store of settings and one profile is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;
// The size limit is shared with Load, which tests the file's size before reading: 4 << 20 is
// 4194304 bytes.
constexpr json::Limits kLimits{32, kLargestFile};

// Has three outcomes: sound, sound but with dropped floats, or a problem. With a problem both
// containers are empty, so a caller cannot take half a file for a whole one.
struct ParseResult {
    // Empty when the file is sound (apart from dropped entries).
    std::string problem;
    Entries entries;
    // Keys of floats that are not finite, left out of `entries`.
    std::vector<std::string> dropped;
};

// Reads one entry, {"<type>": value}; returns the problem, empty when it is sound.
std::string ReadEntry(const std::string& key, const Json& entry, ParseResult& result) {
    const std::string where = "entry " + Quoted(key.size() > 60 ? key.substr(0, 60) + "..." : key);
    if (!entry.is_object()) return where + " is " + json::Describe(entry) + ", not an object like {\"int\": 5}";
    if (entry.size() != 1)
        return where + " holds " + std::to_string(entry.size()) +
               " values; it must hold exactly one of \"int\", \"float\" or \"string\"";
    // The size was just checked to be one, so begin() is the type and value pair.
    const auto only = entry.begin();
    const std::string& type = only.key();
    const Json& value = only.value();
    if (type == kIntType) {
        if (!value.is_number_integer()) return where + ": \"int\" holds " + json::Describe(value) + ", not an integer";
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // Non-negative numbers are parsed as unsigned, and are compared as such:
        // 18446744073709551615 read as signed would become -1 and seem to fit. 2147483647 fits and
        // 2147483648 does not; on the negative side -2147483648 is the last that fits.
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t{kMax}
                                                     : value.get<std::int64_t>() >= kMin &&
                                                           value.get<std::int64_t>() <= kMax;
        if (!fits) return where + ": \"int\" holds " + json::Describe(value) + ", outside the 32-bit range";
        result.entries.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    } else if (type == kFloatType) {
        // An integer is accepted here, so a hand-edited {"float": 1} loads as 1.0.
        if (!value.is_number()) return where + ": \"float\" holds " + json::Describe(value) + ", not a number";
        const double number = value.get<double>();
        // Halfway between the largest float and the next power of two: from here on a double
        // rounds to an infinite float.
        constexpr double kFloatOverflow = 0x1.ffffffp127;
        // A number too large for a float costs only its own entry, not the whole file. For example
        // 1e39 is dropped, while 3.4e38 is kept.
        if (!std::isfinite(number) || std::fabs(number) >= kFloatOverflow)
            result.dropped.push_back(key);
        else
            result.entries.emplace(key, static_cast<float>(number));
    } else if (type == kStringType) {
        if (!value.is_string()) return where + ": \"string\" holds " + json::Describe(value) + ", not a string";
        result.entries.emplace(key, value.get<std::string>());
    } else {
        return where + " has unknown type " + Quoted(type) + " (known: int, float, string)";
    }
    return {};
}

// Checks from the outside in: JSON, root object, member names, format, entries. The first fault
// ends the parse and its text becomes the problem.
ParseResult ParseStore(std::string_view text) {
    ParseResult result;
    json::Document document = json::Parse(text, kLimits);
    if (!document.ok()) {
        result.problem = "not JSON: " + document.error;
        return result;
    }
    const Json& root = document.value;
    if (!root.is_object()) {
        result.problem = std::string("the root is ") + root.type_name() + ", not an object";
        return result;
    }
    // Save writes only these two members, so accepting a third would mean losing it silently at
    // the next save.
    for (auto member = root.begin(); member != root.end(); ++member) {
        if (member.key() != "format" && member.key() != "entries") {
            result.problem = "unexpected member " + Quoted(member.key());
            return result;
        }
    }
    const auto format = root.find("format");
    if (format == root.end()) {
        result.problem = "no \"format\" member";
        return result;
    }
    // The type is tested first because get would throw on a string. A format written as 1.0 is a
    // float and is refused.
    if (!format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        result.problem = "unknown format: " + json::Describe(*format) + " (this build reads format " +
                         std::to_string(kFormat) + ")";
        return result;
    }
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) {
        result.problem = "no \"entries\" object";
        return result;
    }
    for (auto entry = entries->begin(); entry != entries->end(); ++entry) {
        result.problem = ReadEntry(entry.key(), entry.value(), result);
        if (!result.problem.empty()) {
            // Entries read before the faulty one are thrown away too; the caller starts empty and
            // the file itself is kept aside.
            result.entries.clear();
            result.dropped.clear();
            return result;
        }
    }
    return result;
}

// One entry a line, sorted by key, so a diff of two saves shows what changed:
//   {
//     "format": 1,
//     "entries": {
//       "volume": {"float": 0.8}
//     }
//   }
std::string Serialize(const Entries& entries) {
    // Builds the text by hand for the layout, but leaves each key and value to the JSON writer,
    // which does the escaping and throws on text that is not UTF-8. The types are written out
    // because JSON alone would not tell an int from a float.
    std::string text = "{\n  \"format\": " + std::to_string(kFormat) + ",\n  \"entries\": {";
    // Goes in front of each entry: a bare line break before the first and a comma with a line
    // break before the rest, so no comma trails.
    const char* separator = "\n";
    for (const auto& [key, value] : entries) {
        std::string typed;
        if (const auto* number = std::get_if<std::int32_t>(&value))
            typed = "{\"int\": " + Json(*number).dump() + "}";
        else if (const auto* real = std::get_if<float>(&value))
            typed = "{\"float\": " + Json(ShortestDouble(*real)).dump() + "}";
        else
            typed = "{\"string\": " + Json(std::get<std::string>(value)).dump() + "}";
        text += separator + std::string("    ") + Json(key).dump() + ": " + typed;
        separator = ",\n";
    }
    // An empty store closes the brace on the same line, giving "entries": {}.
    text += entries.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

// The first "<file>.damaged-<N>" that does not exist.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
    // Earlier damaged files are never reused as names: with -1 and -2 present the result ends in
    // -3.
    for (unsigned n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        std::error_code code;
        // symlink_status looks at the link itself, so a link that points nowhere still counts as a
        // taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, code))) return candidate;
    }
}

// Renames the file aside; the new name, or nothing with `error` filled.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    // The new name is in the same folder, so the rename moves no data and leaves nothing at the
    // old path.
    const std::filesystem::path aside = FreeDamagedName(file);
    std::error_code code;
    std::filesystem::rename(file, aside, code);
    if (code) {
        error = "cannot rename it to " + QuotedPath(aside) + ": " + code.message();
        return std::nullopt;
    }
    return aside;
}

std::string JoinQuoted(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) joined += (joined.empty() ? "" : ", ") + Quoted(key);
    return joined;
}

}  // namespace

// Without a file the store lives in memory only, and Save succeeds without writing.
KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)), target_(file_) {
    // A link is followed to the file it names, which is the one read, kept aside and replaced.
    // A link whose file does not exist yet leads to where Save will create it.
    std::error_code code;
    // The limit of 40 hops ends the walk when links point at each other in a circle.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(target_, code)); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(target_, code);
        if (code) break;
        target_ = next.is_absolute() ? next : target_.parent_path() / next;
    }
    Load();
}

// Fills the map from the file and never throws the file away: it is left where it is or renamed.
// It runs once, from the constructor, with the map still empty.
void KeyValueStore::Load() {
    // Save writes its temporary files beside the target, so they are sought there and not beside a
    // link.
    if (const int removed = RemoveStaleTemporaryFiles(target_); removed > 0)
        log::Warning("KeyValueStore: removed " + std::to_string(removed) + " temporary file(s) of " +
                     QuotedPath(target_) + " left by an interrupted save");
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(target_, code);
    // Comes before any look at the error code, which may be set for a missing file as well. A
    // missing file is an ordinary first start and is not logged.
    if (status.type() == std::filesystem::file_type::not_found) return;
    if (!code && status.type() != std::filesystem::file_type::regular) {
        // A device, a pipe or a folder is not ours to read, move or replace.
        refusedPath_ = true;
        log::Error("KeyValueStore: settings path " + QuotedPath(file_) +
                   " is not a regular file; it is left untouched and the settings stay in memory");
        return;
    }
    std::uintmax_t size = 0;
    if (!code) size = std::filesystem::file_size(target_, code);
    // On failure file_size returns the largest possible number, which would pass for an oversized
    // file; zero sends it to the read error below instead.
    if (code) size = 0;
    std::string readError;
    std::optional<std::string> text;
    if (size > kLargestFile)
        text = std::string();  // damaged: kept aside below without reading it
    else if (!code)
        text = ReadWholeFile(target_, &readError, kLargestFile);
    if (!text) {
        log::Error("KeyValueStore: cannot read settings file " + QuotedPath(file_) + " (" +
                   (code ? code.message() : readError) +
                   "); starting empty, the file stays as it is until the next Save");
        return;
    }

    ParseResult parsed;
    if (size > kLargestFile)
        parsed.problem = "larger than " + std::to_string(kLargestFile) + " bytes";
    else
        parsed = ParseStore(*text);
    // The only path on which the file stays in place and its entries are taken over as they are.
    if (parsed.problem.empty() && parsed.dropped.empty()) {
        entries_ = std::move(parsed.entries);
        return;
    }

    const std::string problem =
        parsed.problem.empty()
            ? "floats that are not finite in entries " + JoinQuoted(parsed.dropped) + " (dropped)"
            : parsed.problem;
    std::string moveError;
    // The original is kept even when only some floats were dropped, since the next Save would
    // write a file without them.
    const std::optional<std::filesystem::path> aside = MoveAside(target_, moveError);
    if (aside) {
        if (parsed.problem.empty()) {
            log::Error("KeyValueStore: settings file " + QuotedPath(file_) + " is damaged: " + problem +
                       "; kept aside as " + QuotedPath(*aside) + "; the other " +
                       std::to_string(parsed.entries.size()) + " entries are loaded");
        } else {
            log::Error("KeyValueStore: settings file " + QuotedPath(file_) + " is damaged: " + problem +
                       "; kept aside as " + QuotedPath(*aside) + "; starting empty");
        }
    } else {
        // Tells Save that the damaged file still occupies the target, so that it is not
        // overwritten before another try at moving it.
        damagedFileInPlace_ = true;
        log::Error("KeyValueStore: settings file " + QuotedPath(file_) + " is damaged: " + problem +
                   "; it could not be kept aside (" + moveError + "), so Save will not overwrite it; " +
                   (parsed.problem.empty() ? "the other entries are loaded" : "starting empty"));
    }
    // Entries saved from a damaged file no longer match what is at the target, so they count as
    // unsaved. With a problem there is nothing to take over and the store stays empty.
    if (parsed.problem.empty()) {
        entries_ = std::move(parsed.entries);
        dirty_ = true;
    }
}

// Does no checks of its own: callers must pass a key, and any string, in valid UTF-8 and a finite
// float. Whatever the key held before is replaced, even when its type was different.
void KeyValueStore::Set(std::string_view key, Value value) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
        dirty_ = true;
        return;
    }
    // Must come before the assignment, which moves from value. Variants of different types are
    // unequal, so changing int 1 to float 1.0 marks the store as changed.
    if (found->second != value) dirty_ = true;
    found->second = std::move(value);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    if (!IsValidUtf8(key)) {
        // The key is left out of the message because it is the text that is not valid.
        log::Error("KeyValueStore: key is not valid UTF-8; SetInt ignored");
        return;
    }
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (!IsValidUtf8(key)) {
        log::Error("KeyValueStore: key is not valid UTF-8; SetFloat ignored");
        return;
    }
    // JSON has no form for these: the writer would put null, which ReadEntry refuses, and the next
    // load would then reject the whole file.
    if (!std::isfinite(value)) {
        log::Error("KeyValueStore: float for key " + Quoted(key) + " is not finite; SetFloat ignored");
        return;
    }
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(key)) {
        log::Error("KeyValueStore: key is not valid UTF-8; SetString ignored");
        return;
    }
    // The key has passed its check by now, so this message can name it.
    if (!IsValidUtf8(value)) {
        log::Error("KeyValueStore: string for key " + Quoted(key) + " is not valid UTF-8; SetString ignored");
        return;
    }
    Set(key, std::string(value));
}

// Never converts between types: a key that holds a float or a string gives the fallback, just like
// a missing key. GetFloat and GetString follow the same rule.
std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return fallback;
    const auto* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(fallback);
}

// True for a value of any type, so GetInt can still return its fallback for a key that exists.
bool KeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = entries_.find(key);
    // Deleting a missing key changes nothing and must not mark the store as unsaved.
    if (found == entries_.end()) return;
    entries_.erase(found);
    dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

// Writes the whole map whether or not anything changed. On failure it returns false and leaves
// dirty_ as it was, so the caller can still see unsaved settings and try again.
bool KeyValueStore::Save() {
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    if (refusedPath_) {
        log::Error("KeyValueStore: not saving to " + QuotedPath(file_) + ": it is not a regular file");
        return false;
    }
    // What blocked the rename at load may have passed by now, so each Save tries again before
    // giving up.
    if (damagedFileInPlace_) {
        std::string moveError;
        const std::optional<std::filesystem::path> aside = MoveAside(target_, moveError);
        if (!aside) {
            log::Error("KeyValueStore: not saving " + QuotedPath(file_) +
                       ": the damaged file there still cannot be kept aside (" + moveError + ")");
            return false;
        }
        // Cleared at once, not after the write: the target is free now, and a second rename would
        // find nothing to move if the write below failed.
        damagedFileInPlace_ = false;
        log::Warning("KeyValueStore: damaged settings file " + QuotedPath(file_) + " is now kept aside as " +
                     QuotedPath(*aside));
    }
    std::string text;
    // The text is complete before the target is written, so an entry that cannot be serialized
    // leaves no partial file.
    try {
        text = Serialize(entries_);
    } catch (const Json::exception& e) {  // Only text that bypassed the UTF-8 checks gets here.
        log::Error(std::string("KeyValueStore: cannot save settings to ") + QuotedPath(file_) + ": " + e.what());
        return false;
    }
    std::string error;
    // Writes to the link's target; renaming over file_ would replace the link itself with a plain
    // file.
    if (!WriteFileAtomically(target_, text, &error)) {
        log::Error("KeyValueStore: cannot save settings: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
