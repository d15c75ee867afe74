#pragma once

#include "framework/core/AssetLinks/Asset.h"
#include "framework/core/AssetLinks/AssetSlots.h"

#include <functional>
#include <optional>
#include <string>

namespace Modules::General {

// An asset in a resources folder, by path; a path without "Resources/" is taken as the resource path.
// Main thread only.
class AssetResource : public Asset {
public:
    using Object = Reflection::Object;
    using ObjectCallback = std::function<void(const Object&)>;

    static constexpr const char* RESOURCE_FOLDER = "Resources/";

    // An empty path leaves the name and path unset.
    explicit AssetResource(const std::string& path = {}, Reflection::Type assetType = {});

    const std::string& Name() const { return name; }
    const std::string& FullPath() const { return fullPath; }
    const std::string& ResourcePath();

    bool IsLoaded() const override { return resource.IsLoaded(); }
    void Load() override;
    void LoadAsync(LoadCallback callback) override;
    bool Unload() override { return resource.Unload(); }

    Object GetAsset();
    template <class T>
    std::shared_ptr<T> GetAsset() {
        return GetAsset().template As<T>();
    }
    Object GetInstance();
    void GetAssetAsync(ObjectCallback callback);
    void GetInstanceAsync(ObjectCallback callback);

private:
    std::string name;
    std::string fullPath;
    std::optional<std::string> resourcePath;
    // Loads when needed, then runs `then` with the slot the load landed in (this link's, wherever it moved).
    void LoadThen(std::function<void(AssetDetail::ResourceSlot&)> then);

    AssetDetail::ResourceSlot resource;
};

} // namespace Modules::General
