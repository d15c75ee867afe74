/*
 * Resolves a link to an asset, given by GUID or by path, and loads it through one of two slots:
 * resource or streaming. Paths are worked out on first use, each from the one before it, and then
 * cached in the link. The synchronous getters call Load first, while the asynchronous ones go
 * through LoadThen, which hands the matching slot to a continuation. When a link counts as both
 * kinds, loading prefers the resource slot.
 */
#include "framework/core/AssetLinks/AssetLink.h"

#include "framework/core/AssetLinks/GUIDMapper.h"
#include "framework/core/AssetLinks/PathUtils.h"

namespace Modules::General {

namespace AssetDetail {

// Cuts after the first occurrence of the folder text: "a/b/c.png" with "b/" is found at 2 and cut
// at 4, giving "c.png". A path without the folder gives an empty string.
std::string AfterFolder(const std::string& path, const char* folder) {
    size_t found = path.find(folder);
    return found == std::string::npos ? std::string() : path.substr(found + std::string_view(folder).size());
}

// An empty path stays empty, so a link with no streaming file does not turn into a bare prefix.
std::string CachedWWWPath(const std::string& streamingPath) {
    if (streamingPath.empty())
        return {};
    return PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(streamingPath));
}

} // namespace AssetDetail

// Only the GUID and type are stored here; the path is looked up at the first FullPath call.
AssetLink AssetLink::FromGuid(std::string assetGUID, Reflection::Type assetType) {
    AssetLink link;
    link.assetGUID = std::move(assetGUID);
    link.resource.assetType = assetType;
    return link;
}

// With the path already set, FullPath never asks the GUID mapper.
AssetLink::AssetLink(const std::string& path) : fullPath(path) {}

const std::string& AssetLink::FullPath() {
    // An empty answer from the mapper is cached too, so the lookup runs once for each link.
    if (!fullPath)
        fullPath = GUIDMapper::GUIDToAssetPath(assetGUID);
    return *fullPath;
}

const std::string& AssetLink::Name() {
    if (!name) {
        const std::string& path = FullPath();
        // A path that is empty or ends in a slash names no file, so the name is empty. Otherwise
        // the extension goes first and then the folders: "a/b/c.png" becomes "c".
        if (path.empty() || path.back() == '/') {
            name = std::string();
        } else {
            std::string withoutExtension = PathUtils::RemovePathExtension(path);
            size_t slash = withoutExtension.find_last_of('/');
            name = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
        }
    }
    return *name;
}

const std::string& AssetLink::ResourcePath() {
    if (!resourcePath)
        resourcePath = PathUtils::RemovePathExtension(AssetDetail::AfterFolder(FullPath(), RESOURCE_FOLDER));
    return *resourcePath;
}

const std::string& AssetLink::StreamingAssetPath() {
    if (!streamingAssetPath) {
        const std::string& path = FullPath();
        // The folder is checked first because AfterFolder returns an empty string when it is
        // missing, and joining that to the data root would yield a path for an asset that is not a
        // streaming one.
        streamingAssetPath =
            path.find(STREAMING_ASSETS_FOLDER) == std::string::npos
                ? std::string()
                : PathUtils::AppendPathComponent(PathUtils::GetDataRoot(),
                                                 AssetDetail::AfterFolder(path, STREAMING_ASSETS_FOLDER));
    }
    return *streamingAssetPath;
}

const std::string& AssetLink::CachedWWWStreamingAssetPath() {
    if (!cachedWWWStreamingAssetPath)
        cachedWWWStreamingAssetPath = AssetDetail::CachedWWWPath(StreamingAssetPath());
    return *cachedWWWStreamingAssetPath;
}

bool AssetLink::IsLoaded() const {
    return resource.IsLoaded() || streaming.IsLoaded();
}

// Does nothing when either slot is loaded, or when the link is neither a resource nor a streaming
// asset. Otherwise the slot not in use is cleared before the other one loads.
void AssetLink::Load() {
    if (IsLoaded())
        return;
    if (IsResource()) {
        streaming.loadedWWW = nullptr;
        resource.Load(ResourcePath());
    } else if (IsStreamingAsset()) {
        resource.loadedAsset = nullptr;
        streaming.Load(CachedWWWStreamingAssetPath());
    }
}

void AssetLink::LoadAsync(LoadCallback callback) {
    LoadThen([callback = std::move(callback)](AssetDetail::ResourceSlot*, AssetDetail::StreamingSlot*) {
        if (callback)
            callback();
    });
}

// Shared path of the asynchronous getters. If there is nothing to wait for, the continuation runs
// before this method returns; otherwise the slot runs it when its load ends. A pointer is null
// when the link is not of that kind, and both are null when it is of neither. The slots are
// members of the link, so the pointers must not outlive it.
void AssetLink::LoadThen(std::function<void(AssetDetail::ResourceSlot*, AssetDetail::StreamingSlot*)> then) {
    if (IsLoaded() || (!IsResource() && !IsStreamingAsset())) {
        then(IsResource() ? &resource : nullptr, IsStreamingAsset() ? &streaming : nullptr);
        return;
    }
    if (IsResource()) {
        streaming.loadedWWW = nullptr;
        resource.LoadAsync(ResourcePath(), [then = std::move(then)](AssetDetail::ResourceSlot& slot) {
            then(&slot, nullptr);
        });
    } else {
        resource.loadedAsset = nullptr;
        streaming.LoadAsync(
            CachedWWWStreamingAssetPath(),
            [then = std::move(then)](AssetDetail::StreamingSlot& slot) { then(nullptr, &slot); });
    }
}

bool AssetLink::Unload() {
    bool released = resource.Unload();
    // Unload stands on the left of the "or" so that it always runs; the other way round, a
    // released resource would short-circuit it and leave the streaming slot loaded.
    released = streaming.Unload() || released;
    return released;
}

Reflection::Object AssetLink::GetAsset() {
    Load();
    // A streaming link leaves the resource slot unloaded, so the caller gets an empty object.
    return resource.IsLoaded() ? resource.loadedAsset : Object();
}

Reflection::Object AssetLink::GetInstance() {
    Load();
    return resource.GetInstance();
}

std::shared_ptr<WebFileRequest> AssetLink::GetWWW() {
    Load();
    return streaming.loadedWWW;
}

void AssetLink::GetAssetAsync(ObjectCallback callback) {
    LoadThen([callback = std::move(callback)](AssetDetail::ResourceSlot* slot, AssetDetail::StreamingSlot*) {
        // The callback runs even without a loaded resource and then receives an empty object, so
        // callers must check for it.
        if (callback)
            callback(slot && slot->IsLoaded() ? slot->loadedAsset : Object());
    });
}

void AssetLink::GetInstanceAsync(ObjectCallback callback) {
    LoadThen([callback = std::move(callback)](AssetDetail::ResourceSlot* slot, AssetDetail::StreamingSlot*) {
        // The instance is requested only after the load has ended, and a link without a resource
        // slot gives an empty object.
        if (callback)
            callback(slot ? slot->GetInstance() : Object());
    });
}

void AssetLink::GetWWWAsync(RequestCallback callback) {
    LoadThen([callback = std::move(callback)](AssetDetail::ResourceSlot*, AssetDetail::StreamingSlot* slot) {
        if (callback)
            callback(slot ? slot->loadedWWW : nullptr);
    });
}

} // namespace Modules::General
