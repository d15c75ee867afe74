/*
 * Performs the loads behind the links and delivers their results. An asynchronous load starts a
 * request, then WhenDone either leaves the waiting to the engine's routine or finishes within the
 * call. The completion finds its slot through the watched home, not a captured `this`, so a slot
 * may move or die in the meantime; the result is stored before the callback runs.
 */
#include "framework/core/AssetLinks/AssetSlots.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Extensions/AsyncOperationExtension.h"
#include "framework/core/ServiceLocator/OrvoResources.h"
#include "framework/core/Singletons/SingletonEngine.h"

namespace Modules::General::AssetDetail {

namespace {
// Asset links are plain records with no object at hand: their loads complete in the engine singletons live
// in, where the routine that waits for them runs.
Orvo::Engine* LoadingEngine() {
    return SingletonEngine();
}
} // namespace

// Both functions are handed over without being moved, because a refused StartWaiting falls through
// to the blocking path, which still needs `then`. In that path `then` runs before this returns.
void WhenDone(std::function<bool()> isDone, std::function<void()> wait, std::function<void()> then) {
    if (LoadingEngine() && AsyncOperationExtension::StartWaiting(isDone, then))
        return;
    wait();
    then();
}

// A held object can be destroyed elsewhere, so a non-null reference alone is not enough.
bool ResourceSlot::IsLoaded() const {
    return loadedAsset && !ServiceLocator::OrvoResources::IsDestroyed(loadedAsset);
}

void ResourceSlot::Load(const std::string& resourcePath) {
    loadedAsset = ServiceLocator::OrvoResources::Load(resourcePath, assetType);
}

void ResourceSlot::LoadAsync(const std::string& resourcePath, std::function<void(ResourceSlot&)> callback) {
    // The object itself is made by OrvoResources::Load in the completion, not from this request,
    // which is why the wait passed below can be empty.
    auto request = Orvo::Resources::LoadTextAsync(resourcePath, LoadingEngine());
    WhenDone([request] { return request->isDone(); }, [] {},
             [home = home.Watch(), resourcePath, callback = std::move(callback)] {
                 std::shared_ptr<ResourceSlot*> at = home.lock();
                 if (!at)
                     return;
                 ResourceSlot& slot = **at;
                 slot.loadedAsset = ServiceLocator::OrvoResources::Load(resourcePath, slot.assetType);
                 if (callback)
                     callback(slot);
             });
}

bool ResourceSlot::Unload() {
    if (!loadedAsset)
        return false;
    // Asked before the reference is dropped, since the answer decides the return value.
    bool isTemplate = loadedAsset.As<Orvo::Template>() != nullptr;
    loadedAsset = nullptr;
    return !isTemplate;
}

Reflection::Object ResourceSlot::GetInstance() const {
    if (!IsLoaded())
        return nullptr;
    return ServiceLocator::OrvoResources::Instantiate(loadedAsset);
}

void StreamingSlot::Load(const std::string& url) {
    loadedWWW = std::make_shared<WebFileRequest>(url, nullptr); // waited for at once
    loadedWWW->Wait();
    if (!loadedWWW->error().empty()) {
        CustomDebug::LogError("AssetLink Error WWW :: " + loadedWWW->error());
        loadedWWW = nullptr;
    }
}

void StreamingSlot::LoadAsync(const std::string& url, std::function<void(StreamingSlot&)> callback) {
    auto request = std::make_shared<WebFileRequest>(url, LoadingEngine());
    // Stored before it finishes, so IsLoaded is already true while the request runs.
    loadedWWW = request;
    WhenDone([request] { return request->isDone(); }, [request] { request->Wait(); },
             [home = home.Watch(), request, callback = std::move(callback)] {
                 std::shared_ptr<StreamingSlot*> at = home.lock();
                 if (!at)
                     return;
                 StreamingSlot& slot = **at;
                 if (!request->error().empty()) {
                     CustomDebug::LogError("AssetLink Error WWW :: " + request->error());
                     // Clears the slot only if it still holds this request; one stored by a later
                     // load stays.
                     if (slot.loadedWWW == request)
                         slot.loadedWWW = nullptr;
                 }
                 if (callback)
                     callback(slot);
             });
}

bool StreamingSlot::Unload() {
    bool released = loadedWWW != nullptr;
    loadedWWW = nullptr;
    return released;
}

} // namespace Modules::General::AssetDetail
