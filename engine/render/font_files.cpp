/*
 * Locates the DejaVu Sans files and loads them as a regular and a bold face. The fixed folder is
 * tried first, and fc-match runs only when the wanted file is not there. A missing regular face
 * fails the whole load, while a missing bold one does not.
 */
#include "engine/render/font_files.h"

#include <array>
#include <cstdio>
#include <memory>
#include <system_error>

#include "engine/kernel/log.h"
#include "engine/render/truetype_font.h"

namespace engine {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// The error_code overload returns false on a failed lookup where the other would throw.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// fc-match prints the file it would use; a missing fc-match or no match gives nothing.
std::optional<std::filesystem::path> AskFontconfig(const char* pattern) {
    // The format prints no newline, so the output can be used as a path unchanged. The pattern
    // goes between single quotes and must not contain one.
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    struct PipeCloser {
        void operator()(std::FILE* pipe) const { pclose(pipe); }
    };
    // Closes the pipe on every return; unique_ptr skips its deleter for null, so a failed popen is
    // not closed.
    const std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) output += buffer.data();
    if (output.empty() || !IsFile(output)) return std::nullopt;
    return std::filesystem::path(output);
}

}  // namespace

std::optional<std::filesystem::path> FindFontFile(FontWeight weight) {
    const bool bold = weight == FontWeight::Bold;
    const std::filesystem::path known = std::string(kFontFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (IsFile(known)) return known;
    return AskFontconfig(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
}

std::optional<LoadedFonts> LoadDefaultFonts(std::string& error) {
    const auto regularFile = FindFontFile(FontWeight::Regular);
    if (!regularFile) {
        error = "no DejaVu Sans found (install fonts-dejavu-core)";
        return std::nullopt;
    }
    LoadedFonts fonts;
    fonts.regular = TrueTypeFont::Load(*regularFile, error);
    if (fonts.regular == nullptr) return std::nullopt;
    // A bold failure gets its own string and ends as a warning, so it never reaches the caller's
    // `error`.
    if (const auto boldFile = FindFontFile(FontWeight::Bold)) {
        std::string boldError;
        fonts.bold = TrueTypeFont::Load(*boldFile, boldError);
        if (fonts.bold == nullptr) log::Warning("Fonts: bold face not loaded (" + boldError + "); bold text uses the regular face");
    }
    return fonts;
}

}  // namespace engine
