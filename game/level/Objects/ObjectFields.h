#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/level/Levels/ColorLinkVariant.h"
#include "game/runtime/Audio/AudioManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Tumblix::Level {

// A lone material authored as {"shader": ..., "color": ...}, read the way link-colour variants are.
template <class T, class C>
void MaterialField(Orvo::ComponentTypeBuilder<T>& b, std::string name,
                   std::shared_ptr<Orvo::Material> C::*member) {
    b.template Property<Orvo::Json>(
        std::move(name),
        [member](const T& t) {
            ColorLinkVariant v;
            v.material = t.*member;
            return Orvo::Json(v)["material"];
        },
        [member](T& t, Orvo::Json json) {
            Orvo::Json wrapped;
            wrapped["material"] = std::move(json);
            t.*member = wrapped.get<ColorLinkVariant>().material;
        });
}

// A list of sound clips authored by their names.
template <class T, class C>
void ClipListField(Orvo::ComponentTypeBuilder<T>& b, std::string name,
                   std::vector<Core::AudioManager::Clip> C::*member) {
    b.template Property<std::vector<std::string>>(
        std::move(name),
        [member](const T& t) {
            std::vector<std::string> names;
            for (const auto& clip : t.*member)
                names.push_back(clip ? clip->Name() : std::string());
            return names;
        },
        [member](T& t, std::vector<std::string> names) {
            (t.*member).clear();
            for (const std::string& n : names)
                (t.*member).push_back(Core::AudioManager::LoadClip(n));
        });
}

} // namespace Tumblix::Level
