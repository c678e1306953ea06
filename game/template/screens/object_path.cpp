#include "game/template/screens/object_path.h"

#include <algorithm>
#include <cctype>

namespace {

// The part of `name` up to its last '.', when it has one with something before it.
std::optional<std::string> WithoutExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    return std::string(name.substr(0, dot));
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The last '/' with something before it, and the last '.' after that: a dot in a folder's name is
// no extension of the file.
std::optional<std::string> FileNameOfPath(std::string_view objectPath, bool withExtention) {
    if (objectPath.empty()) return std::string();
    const std::size_t slash = objectPath.rfind('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == objectPath.size()) return std::nullopt;
    const std::string_view name = objectPath.substr(slash + 1);
    if (withExtention) return std::string(name);
    return WithoutExtension(name);
}

std::optional<std::string> ResourcesPathOf(std::string_view objectPath) {
    constexpr std::string_view kFolder = "/Resources/";
    if (objectPath.size() <= kFolder.size()) return std::nullopt;
    for (std::size_t at = objectPath.size() - kFolder.size(); at >= 1; --at) {
        if (!SameLetters(objectPath.substr(at, kFolder.size()), kFolder)) continue;
        const std::string_view below = objectPath.substr(at + kFolder.size());
        const std::size_t slash = below.rfind('/');
        const std::size_t dot = below.rfind('.');
        if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::nullopt;
        if (dot == 0 || (slash != std::string_view::npos && dot == slash + 1)) return std::nullopt;
        return std::string(below.substr(0, dot));
    }
    return std::nullopt;
}
