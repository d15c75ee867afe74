/*
 * Adds a material property to a component's field table by borrowing the JSON conversion of
 * ColorLinkVariant, so a lone material and a variant share one format.
 */
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/level/Levels/ColorLinkVariant.h"

#include <memory>
#include <string>

namespace Tumblix::Level {

// A lone material authored as {"shader": ..., "color": ...}, read the way link-colour variants are.
template <class T, class C>
void MaterialField(Orvo::ComponentTypeBuilder<T>& b, std::string name,
                   std::shared_ptr<Orvo::Material> C::*member) {
    b.template Property<Orvo::Json>(
        std::move(name),
        [member](const T& t) {
            // Writing wraps the material in a variant and keeps only its "material" part; reading
            // puts that part back under the same key.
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

} // namespace Tumblix::Level
