#pragma once
// Helpers for the storage tests: a temporary directory, whole-file text, environment variables
// and a directory that refuses new files.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/kernel/log.h"

namespace engine::testing {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, which
        // afterwards holds the real directory name.
        std::string pattern = (std::filesystem::temp_directory_path() / "snorf-storage-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code code;
        // Entries cannot be removed from a directory without write permission, so the owner's
        // rights come first. This covers the top directory only, not locked ones below it. Errors
        // go into code, since a destructor must not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, code);
        std::filesystem::remove_all(path_, code);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Replaces existing contents and writes the bytes unchanged. The parent directory must exist, or
// opening fails and this throws.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
    if (!stream) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives nullopt, while an empty one gives an empty string, so tests
// can tell the two apart.
inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string text;
    char buffer[16384];
    // The last block is usually short, which makes read fail although bytes arrived; gcount keeps
    // them. A file of 20000 bytes gives 16384, then 3616 with a failed read, then 0, which ends
    // the loop.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    return text;
}

// "'text'", as the modules quote names in log lines.
using log::Quoted;

// Names in a directory, sorted.
inline std::vector<std::string> Listing(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so comparing with a fixed list needs the sort.
    std::sort(names.begin(), names.end());
    return names;
}

// Sets (or, with nullptr, unsets) an environment variable and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied before Apply runs, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    // An empty old_ means the variable was not set, so it is unset again rather than left as an
    // empty string.
    ~ScopedEnvironment() { Apply(old_ ? old_->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const char* value) {
        // The final 1 makes setenv overwrite a variable that already exists.
        if (value != nullptr) ::setenv(name_.c_str(), value, 1);
        else ::unsetenv(name_.c_str());
    }
    std::string name_;
    std::optional<std::string> old_;
};

// Makes a directory refuse new entries while it lives: by its mode for ordinary users, by the
// immutable attribute for root (whom modes do not stop). active() is false when neither works
// here, and the test should skip.
class UnwritableDirectory {
public:
    // Tests the lock by trying to create a file instead of checking the user id. If removing the
    // write bits is not enough, it sets the immutable attribute and tries again, so active_
    // becomes true only after a creation was refused.
    explicit UnwritableDirectory(std::filesystem::path directory) : directory_(std::move(directory)) {
        std::filesystem::permissions(directory_, std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::group_write |
                                                     std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        if (!CanCreateFile()) {
            active_ = true;
            return;
        }
        immutable_ = SetImmutable(true);
        active_ = immutable_ && !CanCreateFile();
    }
    ~UnwritableDirectory() { Release(); }
    UnwritableDirectory(const UnwritableDirectory&) = delete;
    UnwritableDirectory& operator=(const UnwritableDirectory&) = delete;

    bool active() const { return active_; }
    // The attribute must go first, because the mode of an immutable directory cannot be changed.
    // Calling this again is harmless, so a test may release early and let the destructor repeat
    // it. It adds the owner's rights and does not bring back write bits removed from group and
    // others.
    void Release() {
        if (immutable_) SetImmutable(false);
        immutable_ = false;
        std::error_code code;
        std::filesystem::permissions(directory_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, code);
    }

private:
    // Creates a real file and deletes it at once, so a successful probe leaves nothing in the
    // directory for Listing to find.
    bool CanCreateFile() const {
        const std::filesystem::path probe = directory_ / ".probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    bool SetImmutable(bool on) const {
        const int fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        // Reads the current flags first so that only the immutable bit changes and the directory's
        // other attributes survive. Filesystems without these flags, or a caller without the
        // privilege, give false.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path directory_;
    // Remembers that the attribute was set here, so Release clears it only in that case.
    bool immutable_ = false;
    bool active_ = false;
};

}  // namespace engine::testing
