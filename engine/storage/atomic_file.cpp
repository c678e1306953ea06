#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/json/regular_file.h"
#include "engine/kernel/log.h"

namespace engine {

namespace {

std::string ErrnoText(int number) { return std::generic_category().message(number); }

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

std::string Quoted(const std::filesystem::path& path) { return log::Quoted(path.native()); }

// Closes a POSIX descriptor when it goes out of scope unless it was closed on purpose.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports close's own error, which may be the first sign of a failed write.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Temporary files are ".<name>.tmp-<pid>-<count>" beside the target.
std::string TemporaryPrefixFor(const std::filesystem::path& path) {
    std::string prefix = ".";
    prefix += path.filename().native();
    prefix += ".tmp-";
    return prefix;
}

// A name in the target's directory that no other writer of this process or another one uses.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = TemporaryPrefixFor(path);
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

// Flushes the directory entry of a rename. Filesystems that cannot sync a directory say EINVAL;
// on those the rename is as durable as it gets.
bool SyncDirectory(const std::filesystem::path& directory, std::string* error) {
    const std::filesystem::path name = directory.empty() ? std::filesystem::path(".") : directory;
    Descriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        SetError(error, "cannot open directory " + Quoted(name) + " to sync it: " + ErrnoText(errno));
        return false;
    }
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        SetError(error, "cannot sync directory " + Quoted(name) + ": " + ErrnoText(errno));
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* error) {
    if (path.empty() || !path.has_filename()) {
        SetError(error, "cannot write " + Quoted(path) + ": not a file name");
        return false;
    }
    const std::filesystem::path directory = path.parent_path();
    if (!directory.empty()) {
        std::error_code code;
        std::filesystem::create_directories(directory, code);
        if (code) {
            SetError(error, "cannot create directory " + Quoted(directory) + ": " + code.message());
            return false;
        }
    }

    const std::filesystem::path temporary = TemporaryPathFor(path);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        SetError(error, "cannot create temporary file " + Quoted(temporary) + ": " + ErrnoText(errno));
        return false;
    }
    auto fail = [&](std::string text) {
        SetError(error, std::move(text));
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteAll(fd.get(), contents))
        return fail("cannot write temporary file " + Quoted(temporary) + ": " + ErrnoText(errno));
    if (::fsync(fd.get()) != 0)
        return fail("cannot flush temporary file " + Quoted(temporary) + ": " + ErrnoText(errno));
    if (fd.Close() != 0)
        return fail("cannot close temporary file " + Quoted(temporary) + ": " + ErrnoText(errno));
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("cannot rename " + Quoted(temporary) + " to " + Quoted(path) + ": " + ErrnoText(errno));
    // The new contents are in place; a failed directory sync only means the rename may not yet
    // be on disk, which the caller hears about.
    return SyncDirectory(directory, error);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error,
                                         std::size_t maxBytes) {
    return ReadRegularFile(path, maxBytes, error);
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefixFor(path);
    const std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
    int removed = 0;
    std::error_code code;
    for (std::filesystem::directory_iterator entry(directory, code), end; !code && entry != end; entry.increment(code)) {
        const std::string name = entry->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // "<pid>-<count>": only a writer that is gone can have left it; a live one may be writing.
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos) continue;
        if (rest.find_first_not_of("0123456789-") != std::string::npos) continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || pid > 0x3fffffff) continue;
        const bool running = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
        std::error_code typeCode;
        if (running || !entry->is_regular_file(typeCode) || entry->is_symlink(typeCode)) continue;
        if (std::filesystem::remove(entry->path(), typeCode)) ++removed;
    }
    return removed;
}

}  // namespace engine
