#include "game/level/PhysicalSystem/PhysicalSystemTypes.h"

#include "engine/physics/Collider.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/PhysicalSystem/CollisionNotifier.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/DestructionSystem.h"
#include "game/level/PhysicalSystem/Explosion.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/runtime/Audio/AudioManager.h"

#include <string>
#include <vector>

namespace Orvo {

// {"power": 0, "radius": 0, "isDestructive": false, "explosionEffect": {"ref": ...}, "explosionSound":
// "name"}
template <>
struct FieldCodec<Tumblix::PhysicalSystem::ExplosionSystem::ExplosionParameters> {
    using Parameters = Tumblix::PhysicalSystem::ExplosionSystem::ExplosionParameters;
    static Json Write(const Parameters& value, FieldContext& context) {
        Json json = Json::object();
        json["power"] = JsonDetail::ShortestFloat(value.power);
        json["radius"] = JsonDetail::ShortestFloat(value.radius);
        json["isDestructive"] = value.isDestructive;
        json["explosionEffect"] = FieldCodec<Ref<Core::Vfx>>::Write(value.explosionEffect, context);
        json["explosionSound"] = value.explosionSound ? value.explosionSound->Name() : std::string();
        return json;
    }
    static void Read(Parameters& value, const Json& json, FieldContext& context) {
        if (!json.is_object())
            throw JsonError("explosion parameters must be an object");
        Parameters result;
        JsonDetail::ReadField(json, "power", result.power);
        JsonDetail::ReadField(json, "radius", result.radius);
        JsonDetail::ReadField(json, "isDestructive", result.isDestructive);
        if (auto it = json.find("explosionEffect"); it != json.end())
            FieldCodec<Ref<Core::Vfx>>::Read(result.explosionEffect, *it, context);
        std::string sound;
        JsonDetail::ReadField(json, "explosionSound", sound);
        if (!sound.empty())
            result.explosionSound = Core::AudioManager::LoadClip(sound);
        value = std::move(result);
    }
};

} // namespace Orvo

namespace Tumblix::PhysicalSystem {

namespace {

std::vector<std::string> ClipNames(const std::vector<std::shared_ptr<const Orvo::AudioClip>>& clips) {
    std::vector<std::string> names;
    for (const auto& clip : clips)
        names.push_back(clip ? clip->Name() : "");
    return names;
}

std::vector<std::shared_ptr<const Orvo::AudioClip>> Clips(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<const Orvo::AudioClip>> clips;
    for (const std::string& name : names)
        clips.push_back(Core::AudioManager::LoadClip(name));
    return clips;
}

} // namespace

void RegisterPhysicalSystemTypes() {
    Orvo::TypeRegistry& r = Orvo::TypeRegistry::Global();
    r.Register<PhysicalBodyPart>("PhysicalBodyPart")
        .Field("parentBody", &PhysicalBodyPart::parentBody)
        .Field("shouldBeIgnored", &PhysicalBodyPart::shouldBeIgnored);
    r.Register<CollisionNotifier>("CollisionNotifier")
        .Field("parentBody", &CollisionNotifier::parentBody)
        .Field("shouldBeIgnored", &CollisionNotifier::shouldBeIgnored);
    r.Register<PhysicalBody>("PhysicalBody")
        .Field("notifiers", &PhysicalBody::notifiers)
        .Field("defaultTags", &PhysicalBody::defaultTags);
    r.Register<DestructionInfo>("DestructionInfo")
        .Field("impulseToBreak", &DestructionInfo::impulseToBreak)
        .Field("destructionEffect", &DestructionInfo::destructionEffect)
        .Field("explosionParameters", &DestructionInfo::explosionParameters)
        .Property<std::vector<std::string>>(
            "sounds", [](const DestructionInfo& d) { return ClipNames(d.sounds); },
            [](DestructionInfo& d, std::vector<std::string> names) { d.sounds = Clips(names); });
    r.Register<DestructionSystem>("DestructionSystem");
    r.Register<ExplosionSystem>("ExplosionSystem")
        .Field("explosionProtoform", &ExplosionSystem::explosionProtoform);
    r.Register<Explosion>("Explosion")
        .Field("sphereCollider", &Explosion::sphereCollider)
        .Field("body", &Explosion::body);
}

} // namespace Tumblix::PhysicalSystem
