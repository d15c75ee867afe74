#pragma once

#include "framework/core/AssetLinks/Asset.h"
#include "framework/core/AssetLinks/AssetSlots.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::General {

// An authored reference to content by asset identifier (a GUID text), turned into a project path through
// the GUID map. A path under "Resources/" loads through the resource loader (as `assetType`, or as
// whatever the file is); one under "StreamingAssets/" is read by a web request from the streaming root.
// Derived paths are computed once and kept. Main thread only.
class AssetLink : public Asset {
public:
    using Object = Reflection::Object;
    using ObjectCallback = std::function<void(const Object&)>;
    using RequestCallback = std::function<void(const std::shared_ptr<WebFileRequest>&)>;

    static constexpr const char* RESOURCE_FOLDER = "Resources/";
    static constexpr const char* STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    AssetLink() = default;
    // Identifies the asset by its GUID (what the authored field holds).
    static AssetLink FromGuid(std::string assetGUID, Reflection::Type assetType = {});
    // Replaced by AssetResource and AssetStreaming.
    [[deprecated("Use AssetResource or AssetStreaming")]] explicit AssetLink(const std::string& path);

    const std::string& AssetGUID() const { return assetGUID; }
    const std::string& FullPath();
    const std::string& Name();
    bool IsAssetExists() { return !FullPath().empty(); }
    const std::string& ResourcePath();
    const std::string& StreamingAssetPath();
    const std::string& CachedWWWStreamingAssetPath();
    bool IsResource() { return !ResourcePath().empty(); }
    bool IsStreamingAsset() { return !StreamingAssetPath().empty(); }

    bool IsLoaded() const override;
    void Load() override;
    void LoadAsync(LoadCallback callback) override;
    bool Unload() override;
    // Nothing at run time.
    virtual void SetAsset(const Object&) {}

    // Each loads first when not loaded.
    Object GetAsset();
    template <class T>
    std::shared_ptr<T> GetAsset() {
        return GetAsset().template As<T>();
    }
    Object GetInstance();
    std::shared_ptr<WebFileRequest> GetWWW();
    void GetAssetAsync(ObjectCallback callback);
    void GetInstanceAsync(ObjectCallback callback);
    void GetWWWAsync(RequestCallback callback);

private:
    // Loads when needed, then runs `then` with the slot of the kind that loaded (this link's, wherever it
    // moved); null for the other kind, both null for a link of neither kind.
    void LoadThen(std::function<void(AssetDetail::ResourceSlot*, AssetDetail::StreamingSlot*)> then);

    std::string assetGUID;
    std::optional<std::string> fullPath;
    std::optional<std::string> resourcePath, name, streamingAssetPath, cachedWWWStreamingAssetPath;
    AssetDetail::ResourceSlot resource;
    AssetDetail::StreamingSlot streaming;
};

} // namespace Modules::General
