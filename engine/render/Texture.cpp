/*
 * Holds an image's size and pixels, decoding PNG files only when the pixels are needed. LoadPng
 * reads just the size from the header and keeps the file's bytes in `encoded`; Decode later turns
 * them into pixels. SetPixel and SetImage raise `version` with each change they make.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Orvo {

Texture::Texture(int width, int height) : size{std::max(width, 1), std::max(height, 1)} {
    pixels.width = size[0];
    pixels.height = size[1];
    pixels.pixels.assign(static_cast<size_t>(size[0]) * size[1], Color32(255, 255, 255, 255));
}

Texture::Texture(Image image) : size{image.width, image.height}, pixels(std::move(image)) {}

// The bool only selects this overload, which sets the size without allocating pixels.
Texture::Texture(int width, int height, bool) : size{std::max(width, 1), std::max(height, 1)} {}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>((std::istreambuf_iterator<char>(in)),
                                                        std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    if (!ReadPngSize(bytes->data(), bytes->size(), width, height, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture(width, height, true));
    texture->encoded = std::move(bytes);
    texture->name = path;
    return texture;
}

void Texture::Decode() const {
    if (!encoded)
        return;
    // Taking the bytes out first means decoding is tried once, so a broken file logs one error.
    std::shared_ptr<const std::vector<uint8_t>> bytes = std::move(encoded);
    encoded.reset();
    std::string error;
    // The size was already given out from the header, so a picture of another size is refused and
    // white of the promised size takes its place.
    if (LoadPngFromMemory(bytes->data(), bytes->size(), pixels, error) && pixels.width == size[0] &&
        pixels.height == size[1])
        return;
    Log::Error("texture " + name + ": " + (error.empty() ? "its size differs from its header's" : error));
    pixels.width = size[0];
    pixels.height = size[1];
    pixels.pixels.assign(static_cast<size_t>(size[0]) * size[1], Color32(255, 255, 255, 255));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->name = "white";
        return t;
    }();
    return white;
}

void Texture::SetPixel(int x, int y, Color32 c) {
    // Must come before the bounds check, which reads the decoded size; a later decode would also
    // overwrite the new pixel.
    Decode();
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height)
        return;
    pixels.SetPixel(x, y, c);
    ++version;
}

void Texture::SetImage(Image image) {
    // Drops a file still waiting to be decoded, which would otherwise replace this image at the
    // next Decode.
    encoded.reset();
    size[0] = image.width;
    size[1] = image.height;
    pixels = std::move(image);
    ++version;
}

} // namespace Orvo
