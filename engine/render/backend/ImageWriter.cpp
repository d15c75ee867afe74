/*
 * Writes an image to a PNG file with stb_image_write, turning the rows over in a copy so that the
 * caller's image stays as it is.
 */
#include "engine/render/Image.h"

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Orvo {

bool SavePng(const std::string& path, const Image& image, std::string& error) {
    // The pixel count must match the size exactly, since the row copies below index by width and
    // height and would run past a shorter buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        error = "cannot write an empty image to " + path;
        return false;
    }
    // Rows are kept bottom-up; files want the top row first.
    std::vector<Color32> flipped(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width], image.width,
                    &flipped[static_cast<size_t>(y) * image.width]);
    // The last argument is the length of a row in bytes, four per pixel with no padding.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace Orvo
