#pragma once

#include "framework/core/AssetLinks/WebFileRequest.h"
#include "framework/core/Reflection/Type.h"

#include <functional>
#include <memory>
#include <string>

namespace Modules::General::AssetDetail {

// The part of `path` after the first `folder`, or empty.
std::string AfterFolder(const std::string& path, const char* folder);
// "file://" then "jar:" put in front unless present; empty for an empty path.
std::string CachedWWWPath(const std::string& streamingPath);

// Runs `then` once `isDone` holds: on the shared behaviour, checked once a frame, or at once (waiting)
// without a running engine.
void WhenDone(std::function<bool()> isDone, std::function<void()> wait, std::function<void()> then);

// The loaded object of a resource link.
struct ResourceSlot {
    Reflection::Object loadedAsset;
    Reflection::Type assetType; // none: whatever the file is
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    // A copy has its own token: a load under way reaches only the slot that started it.
    ResourceSlot() = default;
    ResourceSlot(const ResourceSlot& other) : loadedAsset(other.loadedAsset), assetType(other.assetType) {}
    ResourceSlot& operator=(const ResourceSlot& other) {
        loadedAsset = other.loadedAsset;
        assetType = other.assetType;
        alive = std::make_shared<int>(0);
        return *this;
    }

    bool IsLoaded() const;
    void Load(const std::string& resourcePath);
    void LoadAsync(const std::string& resourcePath, std::function<void()> callback);
    // Templates are only forgotten (false).
    bool Unload();
    Reflection::Object GetInstance() const;
};

// The finished (or running) request of a streaming link.
struct StreamingSlot {
    std::shared_ptr<WebFileRequest> loadedWWW;
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    StreamingSlot() = default;
    StreamingSlot(const StreamingSlot& other) : loadedWWW(other.loadedWWW) {}
    StreamingSlot& operator=(const StreamingSlot& other) {
        loadedWWW = other.loadedWWW;
        alive = std::make_shared<int>(0);
        return *this;
    }

    bool IsLoaded() const { return loadedWWW != nullptr; }
    void Load(const std::string& url);
    void LoadAsync(const std::string& url, std::function<void()> callback);
    bool Unload();
};

} // namespace Modules::General::AssetDetail
