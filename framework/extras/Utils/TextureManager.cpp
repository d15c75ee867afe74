#include "framework/extras/Utils/TextureManager.h"

#include "engine/base/ProcessState.h"
#include "engine/render/Image.h"
#include "framework/core/AssetLinks/AssetStreaming.h"
#include "framework/core/Debug/CustomDebug.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace Modules::General {

namespace {

struct State {
    bool initialized = false;
    bool isExistExternalLoader = false;
    std::shared_ptr<ITextureLoader> externalLoader;
    std::mutex lock; // guards loadingTextures
    std::map<NativeTexturePtr, std::weak_ptr<ManagedTexture>> loadingTextures;
};

State& S() {
    static State state;
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        State& s = state;
        std::lock_guard lock(s.lock);
        s.loadingTextures.clear();
        s.externalLoader = nullptr;
        s.isExistExternalLoader = false;
        s.initialized = false;
    });
    return state;
}

// The desktop's own textures get pointers of their own, never zero.
NativeTexturePtr NextInternalPointer() {
    static std::atomic<NativeTexturePtr> next{1};
    return next++;
}

std::shared_ptr<ManagedTexture> BlackTexture(int width, int height, NativeTexturePtr pointer) {
    auto texture = std::make_shared<ManagedTexture>(width, height, pointer);
    Orvo::Image black;
    black.width = width;
    black.height = height;
    black.pixels.assign(static_cast<size_t>(width) * height, Orvo::Color32{0, 0, 0, 255});
    texture->SetImage(std::move(black));
    return texture;
}

bool LoadImageInto(Orvo::Texture& texture, const std::string& bytes) {
    Orvo::Image image;
    std::string error;
    if (!Orvo::LoadPngFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error))
        return false;
    texture.SetImage(std::move(image));
    return true;
}

void Initialize() {
    State& s = S();
    if (s.initialized)
        return;
    s.isExistExternalLoader = s.externalLoader != nullptr;
    if (s.isExistExternalLoader)
        s.externalLoader->Init(&TextureManager::OnTextureLoad, &TextureManager::OnTextureFail);
    s.initialized = true;
}

std::shared_ptr<Orvo::Texture> SetupTexture(std::shared_ptr<Orvo::Texture> texture) {
    if (!texture)
        texture = std::make_shared<ManagedTexture>(4, 4, NextInternalPointer());
    texture->wrapMode = Orvo::TextureWrap::Clamp;
    return texture;
}

} // namespace

ManagedTexture::ManagedTexture(int width, int height, NativeTexturePtr nativePointer)
    : Orvo::Texture(width, height), nativePointer(nativePointer) {}

void TextureManager::RegisterLoader(std::shared_ptr<ITextureLoader> newLoader) {
    if (!newLoader)
        return;
    State& s = S();
    if (s.isExistExternalLoader && s.externalLoader)
        s.externalLoader->Deinit();
    s.externalLoader = std::move(newLoader);
    s.initialized = false;
}

std::shared_ptr<Orvo::Texture> TextureManager::LoadTexture(const std::string& imagePath, bool doMipMaps) {
    Initialize();
    State& s = S();
    std::shared_ptr<Orvo::Texture> texture;
    if (s.isExistExternalLoader) {
        TextureInfo info = s.externalLoader->GetInfo(imagePath);
        if (info.exist)
            if (NativeTexturePtr pointer = s.externalLoader->LoadTexture(imagePath, doMipMaps))
                texture = std::make_shared<ManagedTexture>(info.width, info.height, pointer);
    } else {
        auto placeholder = BlackTexture(4, 4, NextInternalPointer());
        AssetStreaming link(imagePath);
        if (auto request = link.GetWWW())
            LoadImageInto(*placeholder, request->bytes());
        link.Unload();
        texture = placeholder;
    }
    return SetupTexture(std::move(texture));
}

std::shared_ptr<Orvo::Texture> TextureManager::LoadTextureAsync(const std::string& imagePath, bool doMipMaps,
                                                                int, int) {
    Initialize();
    State& s = S();
    std::shared_ptr<Orvo::Texture> texture;
    if (s.isExistExternalLoader) {
        TextureInfo info = s.externalLoader->GetInfo(imagePath);
        if (info.exist) {
            std::lock_guard lock(s.lock);
            if (NativeTexturePtr pointer = s.externalLoader->LoadTextureAsync(imagePath, doMipMaps)) {
                auto pending = std::make_shared<ManagedTexture>(info.width, info.height, pointer);
                s.loadingTextures[pointer] = pending;
                texture = pending;
            }
        }
    } else {
        const NativeTexturePtr pointer = NextInternalPointer();
        auto pending = BlackTexture(4, 4, pointer);
        {
            std::lock_guard lock(s.lock);
            s.loadingTextures[pointer] = pending;
        }
        auto link = std::make_shared<AssetStreaming>(imagePath);
        link->GetWWWAsync([link, pointer](const std::shared_ptr<WebFileRequest>& request) {
            State& state = S();
            std::shared_ptr<ManagedTexture> waiting;
            {
                std::lock_guard lock(state.lock);
                auto found = state.loadingTextures.find(pointer);
                if (found != state.loadingTextures.end()) {
                    waiting = found->second.lock();
                    state.loadingTextures.erase(found);
                }
            }
            if (request && waiting)
                LoadImageInto(*waiting, request->bytes());
            link->Unload();
        });
        texture = pending;
    }
    return SetupTexture(std::move(texture));
}

void TextureManager::OnTextureLoad(NativeTexturePtr textureID, NativeTexturePtr newTexturePointer) {
    State& s = S();
    std::lock_guard lock(s.lock);
    if (!newTexturePointer)
        return;
    auto found = s.loadingTextures.find(textureID);
    if (found == s.loadingTextures.end())
        return;
    if (auto texture = found->second.lock())
        texture->UpdateExternalTexture(newTexturePointer);
    s.loadingTextures.erase(found);
}

void TextureManager::OnTextureFail(NativeTexturePtr textureID, NativeTexturePtr) {
    State& s = S();
    std::lock_guard lock(s.lock);
    s.loadingTextures.erase(textureID);
}

void TextureManager::UnloadTexture(const std::shared_ptr<Orvo::Texture>& texture) {
    auto managed = std::dynamic_pointer_cast<ManagedTexture>(texture);
    if (!managed || !managed->GetNativeTexturePtr())
        return;
    State& s = S();
    std::lock_guard lock(s.lock);
    s.loadingTextures.erase(managed->GetNativeTexturePtr());
    if (s.isExistExternalLoader && s.externalLoader)
        s.externalLoader->ReleaseTexture(managed->GetNativeTexturePtr());
}

std::shared_ptr<Orvo::Texture> TextureManager::LoadTextureEditor(const std::string& imagePath, bool) {
    std::ifstream in(imagePath, std::ios::binary);
    if (!std::filesystem::is_regular_file(imagePath) || !in) {
        CustomDebug::LogError("File <" + imagePath + "> does not exist");
        CustomDebug::LogError("Image bytes is null");
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto texture = std::make_shared<ManagedTexture>(4, 4, NextInternalPointer());
    if (!LoadImageInto(*texture, bytes.str())) {
        CustomDebug::LogError("Can't load image");
        return nullptr;
    }
    return texture;
}

int TextureManager::WaitingCount() {
    State& s = S();
    std::lock_guard lock(s.lock);
    return static_cast<int>(s.loadingTextures.size());
}

} // namespace Modules::General
