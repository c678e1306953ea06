/*
 * Opens the path once and puts every later question to that descriptor, so the file that was
 * checked is the one that is read. The size is tested from the file's status before reading, and
 * again as bytes arrive.
 */
#include "engine/json/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string* error) {
    std::string quoted(1, '\'');
    quoted.append(path.string()).push_back('\'');
    const auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = "cannot read " + quoted + ": " + why;
        return std::nullopt;
    };
    // O_NOCTTY keeps a terminal named by the path from becoming the process's controlling
    // terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(std::generic_category().message(errno));
    // Closes the descriptor on each return below, failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::generic_category().message(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return fail(tooLarge);
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            // A signal arrived before any byte was read, so trying again loses nothing.
            if (errno == EINTR) continue;
            return fail(std::generic_category().message(errno));
        }
        if (count == 0) break;
        contents.append(buffer, static_cast<std::size_t>(count));
        // A file that grows while it is read is cut off here too.
        if (contents.size() > maxBytes) return fail(tooLarge);
    }
    return contents;
}

}  // namespace engine
