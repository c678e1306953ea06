/*
 * Decodes image files with stb_image into RgbPicture, reporting failure as false or as an empty
 * optional.
 */
#include "apps/desktop/tests/png_picture.h"

#include <stb_image.h>

namespace apps::tests {

bool RgbPicture::Load(const std::filesystem::path& file) {
    int readWidth = 0;
    int readHeight = 0;
    int channels = 0;
    // The last argument makes stb_image deliver three channels whatever the file holds; `channels`
    // receives the file's own count.
    unsigned char* data = stbi_load(file.c_str(), &readWidth, &readHeight, &channels, 3);
    if (data == nullptr) return false;
    width = readWidth;
    height = readHeight;
    // Copied into the vector, so stb_image's buffer can be freed right after.
    rgb.assign(data, data + static_cast<std::ptrdiff_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
}

std::optional<RgbPicture> ReadPng(const std::filesystem::path& file) {
    RgbPicture picture;
    if (!picture.Load(file)) return std::nullopt;
    return picture;
}

}  // namespace apps::tests
