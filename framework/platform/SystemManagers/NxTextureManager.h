#pragma once

#include "engine/base/Delegate.h"
#include "framework/platform/SystemManagers/ITextureLoader.h"

#include <cstdint>

namespace Modules::General {

// Native texture loading. This platform has no native loader: loads give the zero handle; the native
// entry points still reach the callbacks given to Init.
class NxTextureManager {
public:
    static void RuntimeInitialize() {}

    class NxTextureLoader : public ITextureLoader {
    public:
        // Texture id, new texture pointer.
        using Callback = Orvo::Delegate<void(intptr_t, intptr_t)>;

        static void Init(Callback callbackLoad, Callback callbackFail);
        static void Deinit();

        TextureInfo GetInfo(const std::string&) override { return {}; }
        intptr_t LoadTexture(const std::string&, bool) override { return 0; }
        intptr_t LoadTextureAsync(const std::string&, bool) override { return 0; }
        void ReleaseTexture(intptr_t) override {}

        // The native side's answers; may come on a Java thread.
        static void OnTextureLoad(intptr_t textureID, intptr_t newTexturePointer);
        static void OnTextureFail(intptr_t textureID, intptr_t newTexturePointer);
    };
};

} // namespace Modules::General
