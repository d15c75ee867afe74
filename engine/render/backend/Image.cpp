/*
 * Decodes PNG data into RGBA images with stb_image, or reads just the size from the header. Files
 * are read whole into memory first, as the library is built without its own file access. Failures
 * come back as false with a message in `error`.
 */
#include "engine/render/Image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace Orvo {

bool LoadPngFromMemory(const uint8_t* data, size_t size, Image& out, std::string& error) {
    // The library takes the length as an int, so anything above 2147483647 bytes is refused before
    // the cast could turn it negative.
    if (size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        error = "not a PNG image";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the row copy below can count on four
    // bytes per pixel; `channels` receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = std::string("not a readable PNG image: ") + (reason ? reason : "unknown");
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h);
    // Files store the top row first; the renderer wants the bottom row first.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(h - 1 - y) * w], pixels + static_cast<size_t>(y) * w * 4,
                    static_cast<size_t>(w) * 4);
    stbi_image_free(pixels);
    return true;
}

// Decodes no pixels, so success here does not promise that the full decode will work.
bool ReadPngSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error) {
    if (size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        error = "not a PNG image";
        return false;
    }
    int channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels)) {
        const char* reason = stbi_failure_reason();
        error = std::string("not a readable PNG image: ") + (reason ? reason : "unknown");
        return false;
    }
    return true;
}

bool LoadPng(const std::string& path, Image& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // An empty file gives zero bytes and is turned down by the size check in LoadPngFromMemory.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!LoadPngFromMemory(bytes.data(), bytes.size(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace Orvo
