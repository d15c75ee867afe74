/*
 * Moves a body that touches this portal's trigger to the linked partner, and keeps the portal's
 * look in step with its link colour and activity. The colour comes from the record or from a later
 * SetLinkColor call and selects a colour variant, from which both the swirl and the entrance
 * effect are played. Trigger events are heard between OnEnable and OnSwitchedOff, and the touching
 * body itself decides whether the teleport happens.
 */
#include "game/level/Objects/Portal.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/ObjectInterfaces.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Effects/VfxLoopingParticle.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Tumblix::Level::Objects {

void Portal::OnEnable() {
    // The flag pairs each Subscribe with one Unsubscribe, however often OnEnable or OnSwitchedOff
    // is called.
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::TriggerStarted::Subscribe(onTrigger);
}

void Portal::OnSwitchedOff() {
    LevelObject::OnSwitchedOff();
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::TriggerStarted::Unsubscribe(onTrigger);
}

void Portal::SetData(const Data& data) {
    LevelObject::SetData(data);
    SerializableData record = data.additionalInfo.empty()
                                  ? SerializableData{}
                                  : Orvo::FromJsonText<SerializableData>(data.additionalInfo);
    SetLinkColor(record.linkColor);
}

void Portal::SetLinkColor(LinkColor color) {
    LevelObject::SetLinkColor(color);
    linkColor = color;
    // Cleared first, so a colour without a variant has no swirl or entrance effect instead of
    // keeping those of the previous colour.
    colorVariant = nullptr;
    for (const VfxColorVariant& variant : vfxColorVariants)
        if (variant.linkColor == color) {
            // Points into vfxColorVariants, so that list must not change while the pointer is in
            // use. The first match wins.
            colorVariant = &variant;
            break;
        }
    // The old swirl has to stop first: PlaySwirl overwrites loopVfx, and nothing would be left to
    // stop it by.
    StopSwirl();
    PlaySwirl();
    // The rims take the new colour at once when the portal is on.
    if (isActive)
        for (const MeshPart& part : meshParts)
            if (part.mesh)
                if (auto m = ColorLinkVariant::Find(part.activeMaterials, linkColor))
                    part.mesh->SetSharedMaterial(m);
}

void Portal::StopSwirl() {
    if (Core::Vfx* swirl = loopVfx.Get()) {
        if (auto* looping = dynamic_cast<Core::VfxLoopingParticle*>(swirl))
            looping->Stop();
        else
            swirl->sceneObject().SetActive(false);
    }
    loopVfx = nullptr;
}

void Portal::PlaySwirl() {
    if (!colorVariant || !colorVariant->loopVfx)
        return;
    loopVfx = Core::VfxPlayer::Play(colorVariant->loopVfx.Get(), transform().position(),
                                    transform().rotation(), &transform());
}

void Portal::SetLinks(const std::vector<LevelObject*>& linkedObjects) {
    // Only the first link counts. An empty list, or a first link that is not a portal, gives null,
    // and OnTriggerStart then does nothing.
    pair = linkedObjects.empty() ? nullptr : dynamic_cast<Portal*>(linkedObjects.front());
}

void Portal::SetActivity(bool value) {
    LevelObject::SetActivity(value);
    for (const MeshPart& part : meshParts) {
        if (!part.mesh)
            continue;
        std::shared_ptr<Orvo::Material> m =
            value ? ColorLinkVariant::Find(part.activeMaterials, linkColor) : part.deactiveMaterial;
        if (m)
            part.mesh->SetSharedMaterial(m);
    }
    if (Core::Vfx* swirl = loopVfx.Get())
        swirl->sceneObject().SetActive(value);
    if (triggerBody)
        triggerBody->sceneObject().SetActive(value);
    // Opposite to the trigger: an active portal has its trigger on and this collider off, an
    // inactive one the reverse.
    if (inactivePortalCollider)
        inactivePortalCollider->sceneObject().SetActive(!value);
    // A swirl still held was only hidden and has just been shown again, so a new one is played
    // only when there is none.
    if (value && !loopVfx)
        PlaySwirl();
}

void Portal::OnTriggerStart(PhysicalSystem::TriggerInfo info) {
    PhysicalSystem::PhysicalBody* own = triggerBody.Get();
    if (!own || !info.pair.IsMember(own))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(own);
    if (!other)
        return;
    auto* teleportable = other->sceneObject().GetComponent<ITeleportable>();
    Portal* exit = pair.Get();
    // Without a partner there is nowhere to send the body.
    if (!teleportable || !exit || !teleportable->TryTeleport(*this, *exit, exitOffset))
        return;
    // Reached only after a successful teleport. Both ends show the entrance effect of this
    // portal's variant, whatever colour the exit has.
    if (colorVariant && colorVariant->entranceVfx) {
        Core::VfxPlayer::Play(colorVariant->entranceVfx.Get(), transform().position(), transform().rotation(),
                              &transform());
        Core::VfxPlayer::Play(colorVariant->entranceVfx.Get(), exit->transform().position(),
                              exit->transform().rotation(), &exit->transform());
    }
    if (soundTeleport)
        Core::AudioManager::Instance()->PlaySound(soundTeleport, 1.0f, 0.0f, false, false);
}

void Portal::RegisterFields(Orvo::TypeRegistry& registry) {
    auto portal = registry.Register<Portal>("Portal").Inherit<LevelObject>();
    portal.ORVO_FIELD(Portal, exitOffset)
        .ORVO_FIELD(Portal, triggerBody)
        .ORVO_FIELD(Portal, inactivePortalCollider);
    Core::ClipField(portal, "soundTeleport", &Portal::soundTeleport);
}

} // namespace Tumblix::Level::Objects
