#pragma once
// A screenshot read back for the checks: 8-bit RGB, three bytes a pixel, rows from the top.
//
//   apps::tests::RgbPicture shot;
//   if (!shot.Load(out / "advert_show.png")) ...
//   const unsigned char* pixel = &shot.rgb[shot.IndexOf(40, 360)];

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace apps::tests {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // False, and the picture left as it was, when `file` cannot be read as an image.
    bool Load(const std::filesystem::path& file);
    // The first of the three bytes of the pixel at (x, y) from the top-left corner.
    std::size_t IndexOf(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    }
};

// The picture in `file`, or nothing when it cannot be read as an image.
std::optional<RgbPicture> ReadPng(const std::filesystem::path& file);

}  // namespace apps::tests
