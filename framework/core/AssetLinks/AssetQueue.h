#pragma once

#include "framework/core/AssetLinks/Asset.h"

#include <memory>
#include <vector>

namespace Modules::General {

// Assets waiting to be loaded, first in first out; the head leaves only once it is loaded.
class AssetQueue {
public:
    AssetQueue() = default;
    // ArgumentOutOfRangeException naming "capacity" when negative.
    explicit AssetQueue(int capacity);

    int Count() const { return static_cast<int>(queue.size()); }
    bool IsEmpty() const { return queue.empty(); }
    bool IsReady() const { return !queue.empty() && queue.front()->IsLoaded(); }
    void Clear() { queue.clear(); }
    void Enqueue(std::shared_ptr<Asset> asset) { queue.push_back(std::move(asset)); }
    // The head when ready, else null (and the queue is unchanged).
    std::shared_ptr<Asset> Dequeue();

private:
    std::vector<std::shared_ptr<Asset>> queue;
};

} // namespace Modules::General
