#pragma once
// Where the UI's fonts are: DejaVu Sans from Debian's fonts-dejavu-core at its usual path, else
// whatever fontconfig's fc-match names for it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class TrueTypeFont;

enum class FontWeight { Regular, Bold };

std::optional<std::filesystem::path> FindFontFile(FontWeight weight);

struct LoadedFonts {
    std::shared_ptr<const TrueTypeFont> regular;
    // Null when no bold face was found: bold text then uses the regular face.
    std::shared_ptr<const TrueTypeFont> bold;
};

// Both faces, found and loaded; without a regular face, nothing, with the reason in `error`.
std::optional<LoadedFonts> LoadDefaultFonts(std::string& error);

}  // namespace engine
