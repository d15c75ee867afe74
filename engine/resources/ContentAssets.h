#pragma once

#include "engine/resources/Resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// Assets made from content files, one per content root and asset path, each remembering the path it came
// from: the field tables name assets by path and must write a loaded one back the same way. Holds what it
// keeps for the life of the program, as a content cache does. Main thread only.
template <class T>
class ContentAssets {
public:
    // The asset kept for `path` under the current content root; null when none.
    std::shared_ptr<T> Find(std::string_view path) const {
        const std::string root = Resources::contentRoot().string();
        for (const Entry& e : entries)
            if (e.root == root && e.path == path)
                return e.asset;
        return nullptr;
    }
    // Keeps `asset` as the one at `path` under the current content root.
    void Add(std::string_view path, std::shared_ptr<T> asset) {
        entries.push_back({Resources::contentRoot().string(), std::string(path), std::move(asset)});
    }
    // The path an asset kept here came from; empty for one made in code.
    std::string PathOf(const T* asset) const {
        if (asset)
            for (const Entry& e : entries)
                if (e.asset.get() == asset)
                    return e.path;
        return {};
    }

private:
    struct Entry {
        std::string root;
        std::string path;
        std::shared_ptr<T> asset;
    };
    std::vector<Entry> entries;
};

} // namespace Orvo
