/*
 * Holds what the field tables of all projectile kinds share: a JSON codec for the limb anchors of
 * the trails and a template that lists the base's fields on a kind's builder. The codec is chosen
 * by the type of `trailsPlace`, so its specialization has to be declared before anything uses it,
 * as it is here.
 */
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/level/Projectiles/ProjectileBase.h"
#include "game/runtime/Audio/ClipField.h"

#include <type_traits>
#include <utility>

namespace Orvo {

// {"pelvis": {"ref": ...}, "footLeft": ..., "footRight": ..., "handLeft": ..., "handRight": ...}
template <>
struct FieldCodec<Tumblix::Level::TrailsPlace> {
    using Place = Tumblix::Level::TrailsPlace;
    // Write and Read both walk this table, so an anchor added here is handled in both directions.
    static constexpr std::pair<const char*, Ref<Transform> Place::*> anchors[] = {
        {"pelvis", &Place::pelvis},
        {"footLeft", &Place::footLeft},
        {"footRight", &Place::footRight},
        {"handLeft", &Place::handLeft},
        {"handRight", &Place::handRight}};
    static Json Write(const Place& value, FieldContext& context) {
        Json json = Json::object();
        for (const auto& [name, member] : anchors)
            json[name] = FieldCodec<Ref<Transform>>::Write(value.*member, context);
        return json;
    }
    static void Read(Place& value, const Json& json, FieldContext& context) {
        if (!json.is_object())
            throw JsonError("a trails place must be an object of five limb anchors");
        // Filled aside and assigned at the end: an exception halfway leaves `value` as it was, and
        // an anchor missing from the JSON ends up at its default instead of keeping an earlier
        // one.
        Place result;
        for (const auto& [name, member] : anchors)
            if (auto it = json.find(name); it != json.end())
                FieldCodec<Ref<Transform>>::Read(result.*member, *it, context);
        value = result;
    }
};

} // namespace Orvo

namespace Tumblix::Level {

// The base's authored fields, at the head of each kind's table: the base is abstract, so it has no table of
// its own to inherit from.
template <class T>
Orvo::ComponentTypeBuilder<T>& ProjectileBaseFields(Orvo::ComponentTypeBuilder<T>& b) {
    // Stops a wrong type here with a clear message, before the member pointers below fail to fit
    // it.
    static_assert(std::is_base_of_v<ProjectileBase, T>);
    b.ORVO_FIELD(ProjectileBase, animator)
        .ORVO_FIELD(ProjectileBase, collisionVibration)
        .ORVO_FIELD(ProjectileBase, shouldCheckLifeZone)
        .ORVO_FIELD(ProjectileBase, mainBody)
        .ORVO_FIELD(ProjectileBase, view)
        .ORVO_FIELD(ProjectileBase, trailsPlace)
        .ORVO_FIELD(ProjectileBase, pelvis)
        .ORVO_FIELD(ProjectileBase, bodyParts)
        .ORVO_FIELD(ProjectileBase, shouldPlayFlightSound);
    // Clips have a helper of their own, which is why the chain breaks off and starts again after
    // it.
    Core::ClipsField(b, "flightClips", &ProjectileBase::flightClips);
    return b.ORVO_FIELD(ProjectileBase, minTimeToPlayFlightSound)
        .ORVO_FIELD(ProjectileBase, maxTimeToPlayFlightSound);
}

} // namespace Tumblix::Level
