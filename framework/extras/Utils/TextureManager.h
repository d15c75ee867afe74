#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Modules::General {

using NativeTexturePtr = std::intptr_t;

struct TextureInfo {
    bool exist = false;
    int32_t width = 0;
    int32_t height = 0;
};

// A platform's own image loader. Its callbacks may arrive on another thread.
class ITextureLoader {
public:
    using Callback = std::function<void(NativeTexturePtr textureID, NativeTexturePtr newTexturePointer)>;

    virtual ~ITextureLoader() = default;
    virtual void Init(Callback callbackLoad, Callback callbackFail) = 0;
    virtual TextureInfo GetInfo(const std::string& imagePath) = 0;
    // Zero on failure.
    virtual NativeTexturePtr LoadTexture(const std::string& imagePath, bool doMipMaps) = 0;
    // A pointer naming the pending load; zero on failure.
    virtual NativeTexturePtr LoadTextureAsync(const std::string& imagePath, bool doMipMaps) = 0;
    virtual void ReleaseTexture(NativeTexturePtr texturePointer) = 0;
    virtual void Deinit() = 0;
};

// A texture the manager made, with the native texture it stands for.
class ManagedTexture : public Orvo::Texture {
public:
    ManagedTexture(int width, int height, NativeTexturePtr nativePointer);
    NativeTexturePtr GetNativeTexturePtr() const { return nativePointer; }
    void UpdateExternalTexture(NativeTexturePtr pointer) { nativePointer = pointer; }

private:
    NativeTexturePtr nativePointer;
};

// Textures from image files among the streaming assets, at once or as a 4x4 placeholder filled in later;
// through an external loader when one is registered. A missing or unreadable image leaves the black
// placeholder. The waiting list is guarded by a lock (the external loader may call back on any thread);
// everything else runs on the main thread.
class TextureManager {
public:
    // Null is ignored; a loader in use is deinitialised first.
    static void RegisterLoader(std::shared_ptr<ITextureLoader> newLoader);
    static std::shared_ptr<Orvo::Texture> LoadTexture(const std::string& imagePath, bool doMipMaps);
    // Returns at once; the image replaces the placeholder when it arrives.
    static std::shared_ptr<Orvo::Texture> LoadTextureAsync(const std::string& imagePath, bool doMipMaps,
                                                           int preloadWidth, int preloadHeight);
    static void UnloadTexture(const std::shared_ptr<Orvo::Texture>& texture);
    // Straight from a file; none (with the error logged) when it is missing or no image.
    static std::shared_ptr<Orvo::Texture> LoadTextureEditor(const std::string& imagePath, bool doMipMaps);

    static void OnTextureLoad(NativeTexturePtr textureID, NativeTexturePtr newTexturePointer);
    static void OnTextureFail(NativeTexturePtr textureID, NativeTexturePtr newTexturePointer);

    // Pending loads still waiting.
    static int WaitingCount();
};

} // namespace Modules::General
