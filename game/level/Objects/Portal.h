#pragma once

#include "game/level/Objects/LevelObject.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Effects/Vfx.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// A portal of a linked pair: a body entering its mouth comes out of the portal its own link names.
class Portal : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct SerializableData {
        LinkColor linkColor = LinkColor::None;

        ORVO_JSON_FIELDS(SerializableData, linkColor)
    };

    // The rims and mouth that show the portal's colour while it is active and grey while it is not.
    struct MeshPart {
        Orvo::Ref<Orvo::Renderer> mesh;
        std::vector<ColorLinkVariant> activeMaterials;
        std::shared_ptr<Orvo::Material> deactiveMaterial;
    };

    struct VfxColorVariant {
        LinkColor linkColor = LinkColor::None;
        Orvo::Ref<Core::Vfx> loopVfx;
        Orvo::Ref<Core::Vfx> entranceVfx;
    };

    // Authored.
    float exitOffset = 1.0f;
    std::vector<MeshPart> meshParts;
    std::vector<VfxColorVariant> vfxColorVariants;
    Core::AudioManager::Clip soundTeleport;
    Orvo::Ref<PhysicalSystem::PhysicalBody> triggerBody;
    Orvo::Ref<Orvo::Transform> inactivePortalCollider;

    void OnSwitchedOff() override;
    void SetData(const Data& data) override;
    void SetLinks(const std::vector<LevelObject*>& linkedObjects) override;
    void SetLinkColor(LinkColor color) override;
    void SetActivity(bool value) override;
    void OnEnable() override;

    Portal* Pair() const { return pair.Get(); }
    LinkColor Color() const { return linkColor; }

private:
    void OnTriggerStart(PhysicalSystem::TriggerInfo info);
    void StopSwirl();
    void PlaySwirl();

    Orvo::Ref<Portal> pair;
    LinkColor linkColor = LinkColor::None;
    const VfxColorVariant* colorVariant = nullptr;
    Orvo::Ref<Core::Vfx> loopVfx;
    bool subscribed = false;
    PhysicalSystem::TriggerStarted::Action onTrigger{
        [this](PhysicalSystem::TriggerInfo i) { OnTriggerStart(i); }};
};

} // namespace Tumblix::Level::Objects
