#pragma once
// The game's store of small settings: typed entries by key, kept in memory and written to one
// file on Save, like a phone's preferences store.
//
// The file is JSON, stable because entries are kept sorted by key:
//   {"format": 1, "entries": {"key": {"int": 5}, "name": {"string": "x"}, "other": {"float": 0.5}}}
// Floats are written in their shortest form that reads back as the same float.
// Keys are any UTF-8 text, stored verbatim.
//
// A damaged file (not JSON, another shape, an unknown format number, an entry of the wrong type,
// an integer out of range, a duplicate key) is never lost silently: it is renamed aside to
// "<file>.damaged-<N>" (the first unused N from 1), one error line names the file, the new name
// and the problem, and the store starts empty. A float that is not finite drops only its entry;
// the file is still kept aside and the other entries load. A file that exists but cannot be read
// is reported and left alone; the store starts empty and the file is replaced by the next Save.
// A file larger than 4 MiB or nested deeper than 32 levels counts as damaged.
//
// The store keeps to regular files. A symbolic link is followed, and the file it leads to is read
// and replaced. Anything else at the path (a device, a named pipe, a folder) is reported, never
// read, moved or written: the store then lives in memory and Save fails. Temporary files left by a
// save that was killed before its rename are removed when the store opens.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore {
public:
    // A store in memory only: Save() just marks it clean.
    KeyValueStore();
    // A store backed by `file`, loaded now when the file exists.
    explicit KeyValueStore(std::filesystem::path file);

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    KeyValueStore(KeyValueStore&&) = default;
    KeyValueStore& operator=(KeyValueStore&&) = default;

    // Setting replaces an entry of any type. A key or string that is not valid UTF-8, or a float
    // that is not finite, cannot be stored: an error line says so and the store is unchanged.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The entry's value, or `fallback` when the key is absent or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry to the file atomically. On failure an error line says why, the result
    // is false, and the entries stay in memory, still dirty.
    bool Save();

    // True when memory holds changes the file does not.
    bool dirty() const { return dirty_; }
    // The backing file; empty for a memory-only store.
    const std::filesystem::path& file() const { return file_; }
    std::size_t size() const { return entries_.size(); }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    void Set(std::string_view key, Value value);
    void Load();
    bool KeepDamagedFileAside(std::string_view problem);

    std::filesystem::path file_;
    // The file itself: `file_`, or the file a symbolic link at `file_` leads to.
    std::filesystem::path target_;
    Entries entries_;
    bool dirty_ = false;
    // A damaged file that could not be renamed aside; Save must not overwrite it.
    bool damagedFileInPlace_ = false;
    // Something other than a regular file is at the path; the store never writes there.
    bool refusedPath_ = false;
};

}  // namespace engine
