#pragma once

#include "engine/anim/Animator.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/platform/Vibration/VibrationType.h"
#include "game/level/Objects/CannonSeams.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/Projectiles/FigureLook.h"
#include "game/runtime/Audio/AudioManager.h"

#include <memory>
#include <vector>

namespace Tumblix::Level {

// What a cannon fires: a pooled figure whose root carries one kind of this. The base gives every kind its
// launch, life zone, teleport, direction change and pushes, its reaction to contacts, its skin and trails.
class ProjectileBase : public Orvo::Behaviour, public Objects::ICannonProjectile {
public:
    Orvo::Ref<Orvo::Animator> animator;
    Modules::General::VibrationType collisionVibration = Modules::General::VibrationType::None;
    bool shouldCheckLifeZone = true;
    Orvo::Ref<Orvo::Rigidbody> mainBody;
    // The shell's character view that dresses the figure.
    Orvo::Ref<Orvo::Behaviour> view;
    TrailsPlace trailsPlace;
    Orvo::Ref<Orvo::SceneObject> pelvis;
    std::vector<Orvo::Ref<Orvo::Rigidbody>> bodyParts;
    bool shouldPlayFlightSound = false;
    std::vector<Core::AudioManager::Clip> flightClips;
    float minTimeToPlayFlightSound = 0.0f;
    float maxTimeToPlayFlightSound = 0.0f;

    static inline int lastFlightClipIndex = 0;

    // Called by the cannon before the launch, with the skin the cannon holds.
    void Init(Orvo::Vector3 position, Orvo::Rect lifeZone, SkinConfig* skin) override;
    void StopTrails();

    bool IsActive() const override { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    bool UsesGravity() const;
    PhysicalSystem::PhysicalBody* PhysicalBody() const { return physicalBody.Get(); }
    Orvo::Rect LifeZone() const { return lifeZone; }
    LiveTrails* Trails() const { return trails.get(); }

    virtual Orvo::Vector2 FlyingDirection() const = 0;
    void FlyFromCannon(Orvo::Vector3 direction, float startingSpeed) override;
    virtual void Teleport(Orvo::Vector3 newPosition, Orvo::Vector3 exitDirection, float angle,
                          bool needRotateteUpAxis);
    // `newDirection` is a unit vector; every body keeps its own speed.
    virtual void ChangeDirection(Orvo::Vector3 newDirection);
    virtual void AddForce(Orvo::Vector3 force, Orvo::ForceMode forceMode, bool addToAllParts);
    // Leaves the figure still and without trails, for its pool.
    virtual void FinishGame();
    virtual void CollisionReaction(const PhysicalSystem::CollisionStartInfo& info);
    virtual std::unique_ptr<LiveTrails> CreateTrails(SkinConfig* skin) = 0;

    // An index in [0, count) other than `last`, so two draws in a row differ. With one choice (or none)
    // there is no other: 0.
    static int DrawOtherIndex(int count, int last);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

protected:
    std::unique_ptr<LiveTrails> trails;
    Orvo::Ref<PhysicalSystem::PhysicalBody> physicalBody;
    Orvo::Rect lifeZone;
    bool isActive = false;

private:
    void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    void PlayFlightSound();
};

} // namespace Tumblix::Level
