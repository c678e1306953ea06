/*
 * Checks that the buffer can hold the picture, then leaves the encoding to stb_image_write.
 */
#include "apps/desktop/png_file.h"

#include <stb_image_write.h>

namespace apps {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sizes are widened before multiplying, so the product does not overflow int. A 1280 x 720
    // picture needs 3,686,400 bytes; a longer buffer is accepted.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace apps
