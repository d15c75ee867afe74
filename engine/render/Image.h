#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvo {

// RGBA pixels, rows from the bottom up (as the renderer reads and samples them).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Color32 GetPixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void SetPixel(int x, int y, Color32 c) { pixels[static_cast<size_t>(y) * width + x] = c; }
};

// False with `error` set when the file is missing or not a readable image.
bool LoadPng(const std::string& path, Image& out, std::string& error);
bool LoadPngFromMemory(const uint8_t* data, size_t size, Image& out, std::string& error);
// The size of a PNG image from its header alone, without decoding it; false with `error` set when the
// bytes are not a PNG.
bool ReadPngSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error);
bool SavePng(const std::string& path, const Image& image, std::string& error);

} // namespace Orvo
