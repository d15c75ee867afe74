#include "framework/core/AssetLinks/AssetSlots.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Extensions/AsyncOperationExtension.h"
#include "framework/core/ServiceLocator/OrvoResources.h"

namespace Modules::General::AssetDetail {

void WhenDone(std::function<bool()> isDone, std::function<void()> wait, std::function<void()> then) {
    if (Orvo::Engine::Current() && AsyncOperationExtension::StartWaiting(isDone, then))
        return;
    wait();
    then();
}

bool ResourceSlot::IsLoaded() const {
    return loadedAsset && !ServiceLocator::OrvoResources::IsDestroyed(loadedAsset);
}

void ResourceSlot::Load(const std::string& resourcePath) {
    loadedAsset = ServiceLocator::OrvoResources::Load(resourcePath, assetType);
}

void ResourceSlot::LoadAsync(const std::string& resourcePath, std::function<void()> callback) {
    auto request = Orvo::Resources::LoadTextAsync(resourcePath);
    std::weak_ptr<int> token = alive;
    WhenDone([request] { return request->isDone(); }, [] {},
             [this, token, resourcePath, callback = std::move(callback)] {
                 if (token.expired())
                     return;
                 loadedAsset = ServiceLocator::OrvoResources::Load(resourcePath, assetType);
                 if (callback)
                     callback();
             });
}

bool ResourceSlot::Unload() {
    if (!loadedAsset)
        return false;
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
    loadedWWW = std::make_shared<WebFileRequest>(url);
    loadedWWW->Wait();
    if (!loadedWWW->error().empty()) {
        CustomDebug::LogError("AssetLink Error WWW :: " + loadedWWW->error());
        loadedWWW = nullptr;
    }
}

void StreamingSlot::LoadAsync(const std::string& url, std::function<void()> callback) {
    auto request = std::make_shared<WebFileRequest>(url);
    loadedWWW = request;
    std::weak_ptr<int> token = alive;
    WhenDone([request] { return request->isDone(); }, [request] { request->Wait(); },
             [this, token, request, callback = std::move(callback)] {
                 if (token.expired())
                     return;
                 if (!request->error().empty()) {
                     CustomDebug::LogError("AssetLink Error WWW :: " + request->error());
                     if (loadedWWW == request)
                         loadedWWW = nullptr;
                 }
                 if (callback)
                     callback();
             });
}

bool StreamingSlot::Unload() {
    bool released = loadedWWW != nullptr;
    loadedWWW = nullptr;
    return released;
}

} // namespace Modules::General::AssetDetail
