#include "engine/render/Texture.h"

#include <algorithm>

namespace Orvo {

Texture::Texture(int width, int height) : size{std::max(width, 1), std::max(height, 1)} {
    pixels.width = size[0];
    pixels.height = size[1];
    pixels.pixels.assign(static_cast<size_t>(size[0]) * size[1], Color32(255, 255, 255, 255));
}

Texture::Texture(Image image) : size{image.width, image.height}, pixels(std::move(image)) {}

Texture::Texture(int width, int height, bool) : size{std::max(width, 1), std::max(height, 1)} {}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string& error) {
    Image image;
    if (!Orvo::LoadPng(path, image, error))
        return nullptr;
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->name = path;
    return texture;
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
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height)
        return;
    pixels.SetPixel(x, y, c);
    ++version;
}

void Texture::SetImage(Image image) {
    size[0] = image.width;
    size[1] = image.height;
    pixels = std::move(image);
    ++version;
}

} // namespace Orvo
