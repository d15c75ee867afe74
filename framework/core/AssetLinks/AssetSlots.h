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

// Where a slot lives now. A load under way reaches the slot through it: a moved slot takes its home along
// (the load lands in the new place and its callback still runs); a copy gets a home of its own, and a
// destroyed slot's load is dropped.
template <class Slot>
class SlotHome {
public:
    explicit SlotHome(Slot* slot) : home(std::make_shared<Slot*>(slot)) {}
    std::weak_ptr<Slot*> Watch() const { return home; }
    // The home is taken over by `to`; `from` gets a new one.
    static void Move(SlotHome& to, Slot* toSlot, SlotHome& from, Slot* fromSlot) {
        to.home = std::move(from.home);
        *to.home = toSlot;
        from.home = std::make_shared<Slot*>(fromSlot);
    }
    void Renew(Slot* slot) { home = std::make_shared<Slot*>(slot); }

private:
    std::shared_ptr<Slot*> home;
};

// The loaded object of a resource link.
struct ResourceSlot {
    Reflection::Object loadedAsset;
    Reflection::Type assetType; // none: whatever the file is
    SlotHome<ResourceSlot> home{this};

    ResourceSlot() = default;
    ResourceSlot(const ResourceSlot& other) : loadedAsset(other.loadedAsset), assetType(other.assetType) {}
    ResourceSlot(ResourceSlot&& other) noexcept
        : loadedAsset(std::move(other.loadedAsset)), assetType(other.assetType) {
        SlotHome<ResourceSlot>::Move(home, this, other.home, &other);
    }
    ResourceSlot& operator=(const ResourceSlot& other) {
        if (this != &other) {
            loadedAsset = other.loadedAsset;
            assetType = other.assetType;
            home.Renew(this);
        }
        return *this;
    }
    ResourceSlot& operator=(ResourceSlot&& other) noexcept {
        if (this != &other) {
            loadedAsset = std::move(other.loadedAsset);
            assetType = other.assetType;
            SlotHome<ResourceSlot>::Move(home, this, other.home, &other);
        }
        return *this;
    }

    bool IsLoaded() const;
    void Load(const std::string& resourcePath);
    // `callback` gets the slot the load landed in (the one this was moved to, if it was).
    void LoadAsync(const std::string& resourcePath, std::function<void(ResourceSlot&)> callback);
    // Templates are only forgotten (false).
    bool Unload();
    Reflection::Object GetInstance() const;
};

// The finished (or running) request of a streaming link.
struct StreamingSlot {
    std::shared_ptr<WebFileRequest> loadedWWW;
    SlotHome<StreamingSlot> home{this};

    StreamingSlot() = default;
    StreamingSlot(const StreamingSlot& other) : loadedWWW(other.loadedWWW) {}
    StreamingSlot(StreamingSlot&& other) noexcept : loadedWWW(std::move(other.loadedWWW)) {
        SlotHome<StreamingSlot>::Move(home, this, other.home, &other);
    }
    StreamingSlot& operator=(const StreamingSlot& other) {
        if (this != &other) {
            loadedWWW = other.loadedWWW;
            home.Renew(this);
        }
        return *this;
    }
    StreamingSlot& operator=(StreamingSlot&& other) noexcept {
        if (this != &other) {
            loadedWWW = std::move(other.loadedWWW);
            SlotHome<StreamingSlot>::Move(home, this, other.home, &other);
        }
        return *this;
    }

    bool IsLoaded() const { return loadedWWW != nullptr; }
    void Load(const std::string& url);
    void LoadAsync(const std::string& url, std::function<void(StreamingSlot&)> callback);
    bool Unload();
};

} // namespace Modules::General::AssetDetail
