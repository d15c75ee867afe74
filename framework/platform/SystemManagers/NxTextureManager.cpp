/*
 * Holds one load callback and one fail callback for the whole process and routes texture results
 * to them. Init replaces the pair, Deinit empties it, and a result that arrives while its callback
 * is empty is dropped.
 */
#include "framework/platform/SystemManagers/NxTextureManager.h"

#include <mutex>

namespace Modules::General {

namespace {
struct Callbacks {
    std::mutex mutex;
    NxTextureManager::NxTextureLoader::Callback callbackTextureLoad;
    NxTextureManager::NxTextureLoader::Callback callbackTextureFail;
};
Callbacks& C() {
    static Callbacks callbacks;
    return callbacks;
}
} // namespace

void NxTextureManager::NxTextureLoader::Init(Callback callbackLoad, Callback callbackFail) {
    std::lock_guard lock(C().mutex);
    C().callbackTextureLoad = std::move(callbackLoad);
    C().callbackTextureFail = std::move(callbackFail);
}

void NxTextureManager::NxTextureLoader::Deinit() {
    std::lock_guard lock(C().mutex);
    C().callbackTextureLoad = {};
    C().callbackTextureFail = {};
}

void NxTextureManager::NxTextureLoader::OnTextureLoad(intptr_t textureID, intptr_t newTexturePointer) {
    Callback callback;
    {
        // Copied under the lock but called outside it, so the callback may call Init or Deinit
        // without deadlocking. Copying, not moving, leaves the stored callback in place for the
        // next result.
        std::lock_guard lock(C().mutex);
        callback = C().callbackTextureLoad;
    }
    if (callback)
        callback(textureID, newTexturePointer);
}

void NxTextureManager::NxTextureLoader::OnTextureFail(intptr_t textureID, intptr_t newTexturePointer) {
    Callback callback;
    {
        std::lock_guard lock(C().mutex);
        callback = C().callbackTextureFail;
    }
    if (callback)
        callback(textureID, newTexturePointer);
}

} // namespace Modules::General
