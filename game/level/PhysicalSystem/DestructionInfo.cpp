/*
 * Breaks a body once and stores the settings for it. Awake tags the body beside it so that
 * DestructionSystem will consider it, and that system calls Destroy when an impulse exceeds the
 * limit. Destroy then plays the effect and a sound, requests an explosion from ExplosionSystem,
 * tells the OnBreak listeners and switches the object off. The codec and the two name helpers turn
 * clips into names for saving and load them again by name.
 */
#include "game/level/PhysicalSystem/DestructionInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Extensions/ArrayExtension.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Effects/VfxPlayer.h"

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
        // A clip is saved by its name, and no clip as an empty name, which Read takes as no sound.
        json["explosionSound"] = value.explosionSound ? value.explosionSound->Name() : std::string();
        return json;
    }
    static void Read(Parameters& value, const Json& json, FieldContext& context) {
        if (!json.is_object())
            throw JsonError("explosion parameters must be an object");
        // Everything is read into a fresh object and moved over at the end, so an exception on the
        // way leaves `value` as it was, and no old effect or sound survives when its key is
        // absent.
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
    // A null clip still adds an entry, so the names line up one to one with the clips.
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

void DestructionInfo::Awake() {
    // Without this tag DestructionSystem::TryDestroy returns before it even looks for this
    // component.
    if (PhysicalBody* body = GetComponent<PhysicalBody>())
        body->AddTag(Tag::Destructible);
}

void DestructionInfo::OnEnable() {
    // Back from the pool: breakable again.
    broken = false;
}

void DestructionInfo::Destroy() {
    // A second hard contact in the same delivery (or a late one) must not break the body again.
    if (broken)
        return;
    // Set before anything is played or invoked, so an OnBreak listener that calls Destroy again
    // returns at once.
    broken = true;
    const Orvo::Vector3 position = transform().position();
    Core::VfxPlayer::Play(destructionEffect.Get(), position, Orvo::Quaternion::identity());
    if (auto clip = ::ArrayExtension::RandomObject(sounds))
        Core::AudioManager::Instance()->PlaySound(clip, 1.0f, 0.0f, false, false);
    // Global events are delivered at late update, so the explosion is made there and not inside
    // this call.
    ExplosionSystem::EventRequest::Register(position, explosionParameters);
    OnBreak.Invoke();
    // Comes last so that OnBreak listeners still find the object active. Switching it on again
    // runs OnEnable, which clears the flag.
    sceneObject().SetActive(false);
}

void DestructionInfo::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<DestructionInfo>("DestructionInfo")
        .ORVO_FIELD(DestructionInfo, impulseToBreak)
        .ORVO_FIELD(DestructionInfo, destructionEffect)
        .ORVO_FIELD(DestructionInfo, explosionParameters)
        .Property<std::vector<std::string>>(
            "sounds", [](const DestructionInfo& d) { return ClipNames(d.sounds); },
            [](DestructionInfo& d, std::vector<std::string> names) { d.sounds = Clips(names); });
}

} // namespace Tumblix::PhysicalSystem
