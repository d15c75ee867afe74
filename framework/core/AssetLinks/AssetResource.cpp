/*
 * Loads assets by path, objects through the resource loader and files through web requests, and
 * keeps a queue of assets to load. A link derives its load path from the full path on first use,
 * keeps it, and hands it to its slot, which holds the result. Synchronous getters load first and
 * then read the slot; asynchronous ones go through LoadThen, which calls back at once or leaves
 * completion to the slot. The queue only looks at IsLoaded and starts no load itself.
 */
#include "framework/core/AssetLinks/AssetResource.h"

#include "framework/core/AssetLinks/AssetQueue.h"
#include "framework/core/AssetLinks/AssetStreaming.h"
#include "framework/core/AssetLinks/PathUtils.h"
#include "framework/core/Exceptions.h"

#include <filesystem>

namespace Modules::General {

namespace AssetDetail {
// Drops only the last extension: "ui/menu.min.json" gives "menu.min".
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

// "Assets/Resources/ui/menu.json" becomes "ui/menu", while "ui/menu.json" has no folder part to
// cut and is kept whole, extension included.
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
    LoadThen([callback = std::move(callback)](AssetDetail::ResourceSlot&) {
        if (callback)
            callback();
    });
}

// An empty path counts as nothing to load, so `then` still runs, with an unloaded slot; callers
// must accept a callback that comes before this returns.
void AssetResource::LoadThen(std::function<void(AssetDetail::ResourceSlot&)> then) {
    if (IsLoaded() || ResourcePath().empty()) {
        then(resource);
        return;
    }
    resource.LoadAsync(ResourcePath(), std::move(then));
}

Reflection::Object AssetResource::GetAsset() {
    Load();
    // A failed load and a destroyed object both come out as a null Object.
    return IsLoaded() ? resource.loadedAsset : Object();
}

Reflection::Object AssetResource::GetInstance() {
    Load();
    return resource.GetInstance();
}

void AssetResource::GetAssetAsync(ObjectCallback callback) {
    // Reads the slot it is given rather than `this`, since the link may have been moved while the
    // load ran.
    LoadThen([callback = std::move(callback)](AssetDetail::ResourceSlot& slot) {
        if (callback)
            callback(slot.IsLoaded() ? slot.loadedAsset : Object());
    });
}

void AssetResource::GetInstanceAsync(ObjectCallback callback) {
    LoadThen([callback = std::move(callback)](AssetDetail::ResourceSlot& slot) {
        if (callback)
            callback(slot.GetInstance());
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
        // An empty relative part must stay empty: AppendPathComponent would return the bare root
        // for it, and the link would look loadable.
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
    LoadThen([callback = std::move(callback)](AssetDetail::StreamingSlot&) {
        if (callback)
            callback();
    });
}

void AssetStreaming::LoadThen(std::function<void(AssetDetail::StreamingSlot&)> then) {
    if (IsLoaded() || CachedWWWStreamingAssetPath().empty()) {
        then(streaming);
        return;
    }
    streaming.LoadAsync(CachedWWWStreamingAssetPath(), std::move(then));
}

std::shared_ptr<WebFileRequest> AssetStreaming::GetWWW() {
    Load();
    return streaming.loadedWWW;
}

void AssetStreaming::GetWWWAsync(RequestCallback callback) {
    LoadThen([callback = std::move(callback)](AssetDetail::StreamingSlot& slot) {
        if (callback)
            callback(slot.loadedWWW);
    });
}

AssetQueue::AssetQueue(int capacity) {
    // Checked before the cast, which would turn -1 into the largest size_t.
    if (capacity < 0)
        throw ArgumentOutOfRangeException("capacity");
    queue.reserve(static_cast<size_t>(capacity));
}

std::shared_ptr<Asset> AssetQueue::Dequeue() {
    if (!IsReady())
        return nullptr;
    // Moved out before the erase, which destroys the emptied element and shifts the rest forward.
    std::shared_ptr<Asset> head = std::move(queue.front());
    queue.erase(queue.begin());
    return head;
}

} // namespace Modules::General
