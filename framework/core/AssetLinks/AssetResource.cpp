#include "framework/core/AssetLinks/AssetResource.h"

#include "framework/core/AssetLinks/AssetQueue.h"
#include "framework/core/AssetLinks/AssetStreaming.h"
#include "framework/core/AssetLinks/PathUtils.h"
#include "framework/core/Exceptions.h"

#include <filesystem>

namespace Modules::General {

namespace AssetDetail {
std::string FileNameWithoutExtension(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}
} // namespace AssetDetail

AssetResource::AssetResource(const std::string& path, Reflection::Type assetType) {
    resource.assetType = assetType;
    if (path.empty())
        return;
    name = AssetDetail::FileNameWithoutExtension(path);
    fullPath = path;
}

const std::string& AssetResource::ResourcePath() {
    if (!resourcePath)
        resourcePath =
            fullPath.find(RESOURCE_FOLDER) == std::string::npos
                ? fullPath
                : PathUtils::RemovePathExtension(AssetDetail::AfterFolder(fullPath, RESOURCE_FOLDER));
    return *resourcePath;
}

void AssetResource::Load() {
    if (!IsLoaded())
        resource.Load(ResourcePath());
}

void AssetResource::LoadAsync(LoadCallback callback) {
    if (IsLoaded() || ResourcePath().empty()) {
        if (callback)
            callback();
        return;
    }
    resource.LoadAsync(ResourcePath(), std::move(callback));
}

Reflection::Object AssetResource::GetAsset() {
    Load();
    return IsLoaded() ? resource.loadedAsset : Object();
}

Reflection::Object AssetResource::GetInstance() {
    Load();
    return resource.GetInstance();
}

void AssetResource::GetAssetAsync(ObjectCallback callback) {
    LoadAsync([this, callback = std::move(callback)] {
        if (callback)
            callback(IsLoaded() ? resource.loadedAsset : Object());
    });
}

void AssetResource::GetInstanceAsync(ObjectCallback callback) {
    LoadAsync([this, callback = std::move(callback)] {
        if (callback)
            callback(resource.GetInstance());
    });
}

AssetStreaming::AssetStreaming(const std::string& path) {
    if (path.empty())
        return;
    name = AssetDetail::FileNameWithoutExtension(path);
    fullPath = path;
}

const std::string& AssetStreaming::StreamingAssetPath() {
    if (!streamingAssetPath) {
        std::string relative = fullPath.find(STREAMING_ASSETS_FOLDER) == std::string::npos
                                   ? fullPath
                                   : AssetDetail::AfterFolder(fullPath, STREAMING_ASSETS_FOLDER);
        streamingAssetPath = relative.empty()
                                 ? std::string()
                                 : PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), relative);
    }
    return *streamingAssetPath;
}

const std::string& AssetStreaming::CachedWWWStreamingAssetPath() {
    if (!cachedWWWStreamingAssetPath)
        cachedWWWStreamingAssetPath = AssetDetail::CachedWWWPath(StreamingAssetPath());
    return *cachedWWWStreamingAssetPath;
}

void AssetStreaming::Load() {
    if (!IsLoaded() && !CachedWWWStreamingAssetPath().empty())
        streaming.Load(CachedWWWStreamingAssetPath());
}

void AssetStreaming::LoadAsync(LoadCallback callback) {
    if (IsLoaded() || CachedWWWStreamingAssetPath().empty()) {
        if (callback)
            callback();
        return;
    }
    streaming.LoadAsync(CachedWWWStreamingAssetPath(), std::move(callback));
}

std::shared_ptr<WebFileRequest> AssetStreaming::GetWWW() {
    Load();
    return streaming.loadedWWW;
}

void AssetStreaming::GetWWWAsync(RequestCallback callback) {
    LoadAsync([this, callback = std::move(callback)] {
        if (callback)
            callback(streaming.loadedWWW);
    });
}

AssetQueue::AssetQueue(int capacity) {
    if (capacity < 0)
        throw ArgumentOutOfRangeException("capacity");
    queue.reserve(static_cast<size_t>(capacity));
}

std::shared_ptr<Asset> AssetQueue::Dequeue() {
    if (!IsReady())
        return nullptr;
    std::shared_ptr<Asset> head = std::move(queue.front());
    queue.erase(queue.begin());
    return head;
}

} // namespace Modules::General
