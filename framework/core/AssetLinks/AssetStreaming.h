#pragma once

#include "framework/core/AssetLinks/Asset.h"
#include "framework/core/AssetLinks/AssetSlots.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::General {

// A file among the streaming assets, by path (after "StreamingAssets/", or the whole path, joined with the
// streaming root), read with a web request. Main thread only.
class AssetStreaming : public Asset {
public:
    using RequestCallback = std::function<void(const std::shared_ptr<WebFileRequest>&)>;

    static constexpr const char* STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    explicit AssetStreaming(const std::string& path = {});

    const std::string& Name() const { return name; }
    const std::string& FullPath() const { return fullPath; }
    const std::string& StreamingAssetPath();
    const std::string& CachedWWWStreamingAssetPath();

    bool IsLoaded() const override { return streaming.IsLoaded(); }
    void Load() override;
    void LoadAsync(LoadCallback callback) override;
    bool Unload() override { return streaming.Unload(); }

    std::shared_ptr<WebFileRequest> GetWWW();
    void GetWWWAsync(RequestCallback callback);

private:
    std::string name;
    std::string fullPath;
    std::optional<std::string> streamingAssetPath, cachedWWWStreamingAssetPath;
    // Loads when needed, then runs `then` with the slot the load landed in (this link's, wherever it moved).
    void LoadThen(std::function<void(AssetDetail::StreamingSlot&)> then);

    AssetDetail::StreamingSlot streaming;
};

} // namespace Modules::General
