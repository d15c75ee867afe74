/*
 * Serves the skin catalogue: the skins listed in the asset, their purchase data with remote
 * changes merged in, and the live config of a skin. Lookups by type go through Find and so through
 * GetSkins, whose first call merges the remote data. InstantiateConfig keeps one hidden instance
 * per resource path and hands it out again while it lives. A registered reset puts the shared
 * static state back.
 */
#include "game/shell/Skins/Skins.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Skins/SkinConfig.h"

#include <algorithm>

namespace Tumblix {

using Modules::General::CustomDebug;

// Everything the catalogue made, forgotten together on a reset.
void Skins::RegisterReset() {
    // The local static makes the registration happen once, however often the entry points call
    // this.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        isInited = false;
        SkinTypes.clear();
        Asset.Forget();
        // Drops the refs; the instances themselves aren't destroyed here.
        configs.clear();
    });
}

namespace {

// Missing or unreadable text gives an empty list, so the asset's own data stands.
std::vector<SkinPurchase::RemoteData> ParseRemote() {
    std::string text = Firebase::GetRemoteSettingsString(RemoteKeys::Skins);
    if (text.empty())
        return {};
    try {
        return Orvo::FromJsonText<std::vector<SkinPurchase::RemoteData>>(text);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("[Skins] remote \"") + RemoteKeys::Skins +
                              "\" is unreadable: " + error.what());
        return {};
    }
}

} // namespace

void Skins::InitLocalData() {
    RegisterReset();
    // Emptied first, so a second call doesn't list a type twice.
    SkinTypes.clear();
    for (const Skin& skin : Asset.Value().skins)
        SkinTypes.push_back(skin.type);
    for (Skin& skin : Asset.Value().skins) {
        if (skin.purchase.type == SkinPurchase::Type::Included) {
            skin.config.LoadAsync(nullptr);
            // Only the first included skin is loaded ahead.
            break;
        }
    }
}

std::vector<Skins::Skin>& Skins::GetSkins() {
    RegisterReset();
    std::vector<Skin>& skins = Asset.Value().skins;
    if (!isInited) {
        // Set before the merge, so unreadable remote text is not tried again until a reset.
        isInited = true;
        if (SkinTypes.empty())
            for (const Skin& skin : skins)
                SkinTypes.push_back(skin.type);
        for (const SkinPurchase::RemoteData& remote : ParseRemote()) {
            // An id that matches no analytics key is ignored; when an id occurs twice, both are
            // applied in order to the same skin.
            auto it = std::find_if(skins.begin(), skins.end(),
                                   [&](const Skin& skin) { return skin.purchase.analyticsKey == remote.id; });
            if (it != skins.end())
                it->purchase.SetData(remote);
        }
    }
    return skins;
}

Skins::Skin* Skins::Find(SkinType type) {
    for (Skin& skin : GetSkins())
        if (skin.type == type)
            return &skin;
    return nullptr;
}

SkinPurchase* Skins::GetPurchase(SkinType type) {
    Skin* skin = Find(type);
    return skin ? &skin->purchase : nullptr;
}

SkinConfig* Skins::GetConfig(SkinType type) {
    Skin* skin = Find(type);
    return skin ? InstantiateConfig(skin->config.ResourcePath()) : nullptr;
}

SkinConfig* Skins::InstantiateConfig(const std::string& resourcePath) {
    RegisterReset();
    if (resourcePath.empty())
        return nullptr;
    auto known = configs.find(resourcePath);
    // A ref whose instance is gone falls through to a new load, which overwrites the entry.
    if (known != configs.end())
        if (SkinConfig* config = known->second.Get())
            return config;
    std::shared_ptr<const Orvo::Template> source = Orvo::Template::Load(resourcePath);
    Orvo::SceneObject* object = source ? Orvo::Instantiate(*source) : nullptr;
    if (!object)
        return nullptr;
    SkinConfig* config = object->GetComponent<SkinConfig>();
    if (!config) {
        Orvo::Destroy(*object);
        return nullptr;
    }
    // Kept hidden: its children are the templates figures copy.
    object->SetActive(false);
    // The instance outlives scene changes, so the kept ref doesn't die with the scene it was made
    // in.
    object->engine().DontDestroyOnLoad(*object);
    configs[resourcePath] = Orvo::Ref<SkinConfig>(config);
    return config;
}

void Skins::LoadConfigAsync(SkinType type) {
    if (Skin* skin = Find(type))
        skin->config.LoadAsync(nullptr);
}

} // namespace Tumblix
