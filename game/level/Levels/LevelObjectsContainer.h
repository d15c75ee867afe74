#pragma once

#include "engine/json/Json.h"
#include "engine/scene/Ref.h"
#include "framework/core/Pools/ObjectPool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tumblix::Level {

class LevelObject;

// The catalogue of level-object templates by the template index that object records use, read from the
// settings asset "LevelObjectsContainer". Copies come from one pool per template. Main thread only.
class LevelObjectsContainer {
public:
    static constexpr const char* ResourcePath = "LevelObjectsContainer";

    // `Link` names the template's resource path, authored as {"template": "LevelObjects/Target"}.
    struct Item {
        std::int32_t Index = 0;
        std::string Link;
    };

    std::vector<Item> items;
    // Run-time: the pool of each template index asked for so far.
    std::map<std::int32_t, Orvo::Ref<Modules::General::Obsolete::ObjectPool>> objectPools;

    // The catalogue of the content, loaded on first use; an empty one (logged) when the asset is missing or
    // broken.
    static LevelObjectsContainer& Asset();

    std::vector<std::int32_t> Indexes() const;
    // A pooled copy of the template with that index; null, with the reason logged, when no item has it,
    // its template cannot be loaded, or the template has no LevelObject on its root.
    LevelObject* Get(std::int32_t index);
};

template <typename BasicJson>
void from_json(const BasicJson& json, LevelObjectsContainer::Item& item) {
    Orvo::JsonDetail::ReadField(json, "Index", item.Index);
    auto link = json.find("Link");
    if (link == json.end() || link->is_null())
        return;
    if (link->is_string())
        item.Link = link->template get<std::string>();
    else if (link->is_object())
        item.Link = link->value("template", std::string());
    else
        throw Orvo::JsonError("an item's Link must name a template");
}

template <typename BasicJson>
void to_json(BasicJson& json, const LevelObjectsContainer::Item& item) {
    json["Index"] = item.Index;
    json["Link"] = BasicJson{{"template", item.Link}};
}

template <typename BasicJson>
void from_json(const BasicJson& json, LevelObjectsContainer& container) {
    Orvo::JsonDetail::ReadField(json, "items", container.items);
}

template <typename BasicJson>
void to_json(BasicJson& json, const LevelObjectsContainer& container) {
    json["items"] = container.items;
}

} // namespace Tumblix::Level
