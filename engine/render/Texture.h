#pragma once

#include "engine/render/DeviceSlot.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvo {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

// A 2D RGBA texture. Plain textures keep their pixels on the CPU side (rows bottom-up) and the backend
// uploads them when first drawn after a change; render targets hold their pixels on the device only. A
// texture read from a PNG file knows its size from the file's header and decodes its pixels when they are
// first read (a headless run that draws nothing never decodes them).
class Texture {
public:
    // Opaque white of the given size.
    Texture(int width, int height);
    explicit Texture(Image image);
    virtual ~Texture() = default;

    // Null with `error` set when the file cannot be read or is not a PNG. Pixels that turn out not to decode
    // when first read are logged and read as opaque white.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error);
    // A shared 1x1 white texture, what an unset texture property samples.
    static const std::shared_ptr<Texture>& White();

    std::string name;
    TextureFilter filterMode = TextureFilter::Bilinear;
    TextureWrap wrapMode = TextureWrap::Clamp;

    int width() const { return size[0]; }
    int height() const { return size[1]; }
    virtual bool IsRenderTarget() const { return false; }

    const Image& image() const {
        Decode();
        return pixels;
    }
    Color32 GetPixel(int x, int y) const { return image().GetPixel(x, y); }
    void SetPixel(int x, int y, Color32 c);
    void SetImage(Image image);
    // Changes with every pixel edit so the backend knows to upload again.
    uint64_t Version() const { return version; }

    uint64_t Id() const { return slot.Id(); }
    mutable DeviceSlot slot;

protected:
    // Render targets: a size only.
    Texture(int width, int height, bool deviceOnly);

private:
    // Decodes the file's pixels on the first read.
    void Decode() const;

    int size[2];
    mutable Image pixels;
    mutable std::shared_ptr<const std::vector<uint8_t>> encoded; // the file, until decoded
    uint64_t version = 1;
};

} // namespace Orvo
