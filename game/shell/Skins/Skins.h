#pragma once

#include "engine/json/Json.h"
#include "engine/scene/Ref.h"
#include "framework/core/AssetLinks/AssetResource.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Records/SkinType.h"

#include <map>
#include <string>
#include <vector>

namespace Tumblix {

class SkinConfig;

// How a skin is obtained and what it costs; the last three values come from the remote setting.
struct SkinPurchase {
    enum class Type : std::int32_t { Gems = 1, DailyReward = 2, Included = 3 };

    // One element of the remote "skins_1_4_0" array.
    struct RemoteData {
        std::string id;
        bool enable = false;
        int cost = 0;
        int need_stars = 0;
        ORVO_JSON_FIELDS(RemoteData, id, enable, cost, need_stars)
    };

    std::string analyticsKey;
    Type type = Type::Gems;
    bool isEnabled = false;
    int price = 0;
    int needStars = 0;
    // The icon's texture by content path.
    std::string icon;

    void SetData(const RemoteData& remote) {
        isEnabled = remote.enable;
        price = remote.cost;
        needStars = remote.need_stars;
    }

    ORVO_JSON_FIELDS(SkinPurchase, analyticsKey, type, icon)
};

// The skins catalogue, the settings asset "Skins/Skins", merged once per process with the remote setting.
// Main thread only.
struct Skins {
    struct Skin {
        SkinType type = SkinType::None;
        // Authored as the resource path of the skin's template.
        Modules::General::AssetResource config;
        SkinPurchase purchase;
    };

    std::vector<Skin> skins;

    static inline ResourceAsset<Skins> Asset{"Skins/Skins"};
    static inline std::vector<SkinType> SkinTypes;
    static inline bool isInited = false;

    // Fills SkinTypes and starts loading the first included skin's look in the background.
    static void InitLocalData();
    // The catalogue; the first call merges the remote data.
    static std::vector<Skin>& GetSkins();
    // Null for a type the catalogue lacks.
    static SkinPurchase* GetPurchase(SkinType type);
    // The live skin template of the type (made once, kept hidden); null when the link holds no skin.
    static SkinConfig* GetConfig(SkinType type);
    static void LoadConfigAsync(SkinType type);
    // The live skin template at a resource path (made once per path, kept hidden); null when there is none
    // or its root carries no SkinConfig.
    static SkinConfig* InstantiateConfig(const std::string& resourcePath);

    ORVO_JSON_FIELDS(Skins, skins)

private:
    static void RegisterReset();
    static Skin* Find(SkinType type);
    static inline std::map<std::string, Orvo::Ref<SkinConfig>> configs;
};

template <typename BasicJson>
void from_json(const BasicJson& json, Skins::Skin& skin) {
    Orvo::JsonDetail::ReadField(json, "type", skin.type);
    std::string path;
    Orvo::JsonDetail::ReadField(json, "config", path);
    skin.config = Modules::General::AssetResource(path);
    Orvo::JsonDetail::ReadField(json, "purchase", skin.purchase);
}
template <typename BasicJson>
void to_json(BasicJson& json, const Skins::Skin& skin) {
    json["type"] = skin.type;
    json["config"] = skin.config.FullPath();
    json["purchase"] = skin.purchase;
}

} // namespace Tumblix
