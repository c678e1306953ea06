#pragma once
// Writes RGBA pixels, rows from the top down, as a PNG file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace apps {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace apps
