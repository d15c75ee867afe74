#pragma once

#include <cstdint>
#include <string>

namespace Modules::General {

struct TextureInfo {
    int width = 0;
    int height = 0;
};

// Loads images into native textures outside the engine's own loader; textures are known by pointer-sized
// native handles.
class ITextureLoader {
public:
    virtual ~ITextureLoader() = default;
    virtual TextureInfo GetInfo(const std::string& imagePath) = 0;
    virtual intptr_t LoadTexture(const std::string& imagePath, bool doMipMaps) = 0;
    virtual intptr_t LoadTextureAsync(const std::string& imagePath, bool doMipMaps) = 0;
    virtual void ReleaseTexture(intptr_t texturePointer) = 0;
};

} // namespace Modules::General
