#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/runtime/Effects/Vfx.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <functional>
#include <optional>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level::Objects {

// The collectible of a level: touched by the hero it flies to the HUD's gem counter and then goes.
class Gem : public LevelObject {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    struct EventFlightStart : Core::GlobalEvent<EventFlightStart> {};
    struct EventFlightEnd : Core::GlobalEvent<EventFlightEnd> {};

    // The gem counter's screen position, answered by the level HUD while it is shown. Without an answer
    // the gem flies to the top-left corner of the screen.
    static inline std::function<std::optional<Orvo::Vector2>()> GemIconScreenPosition;

    Orvo::Ref<Orvo::Collider> mainCollider;
    Orvo::Ref<Core::Vfx> collisionEffect;
    Core::AudioManager::Clip collectSound;
    float flyDuration = 0.8f;
    Orvo::AnimationCurve movementCurveX;
    Orvo::AnimationCurve movementCurveY;
    Orvo::AnimationCurve movementCurveZ;
    float offsetZ = 0.0f;
    float gemDestroyDelay = 0.2f;

    void Init(Orvo::Camera* camera) { mainCamera = camera; }
    bool IsFlying() const { return isFlying; }

    void FinishGame() override;
    void OnEnable() override;

private:
    void OnTriggerStarted(PhysicalSystem::TriggerInfo info);
    void FlyEnd();
    Orvo::Routine HideAfterDelay();

    Orvo::Ref<Orvo::Camera> mainCamera;
    bool isFlying = false;
    bool subscribed = false;
    PhysicalSystem::TriggerStarted::Action onTriggerStarted{
        [this](PhysicalSystem::TriggerInfo info) { OnTriggerStarted(info); }};
};

} // namespace Tumblix::Level::Objects
