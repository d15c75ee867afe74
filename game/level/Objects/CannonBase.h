#pragma once

#include "engine/anim/Animator.h"
#include "engine/json/Json.h"
#include "engine/json/MathJson.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/platform/Vibration/VibrationType.h"
#include "game/level/CannonAiming/CannonAiming.h"
#include "game/level/Input/Aiming.h"
#include "game/level/Input/CannonInput.h"
#include "game/level/Objects/CannonSeams.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/level/Trajectory/TrajectoryCalculator.h"
#include "game/runtime/Effects/Effect.h"
#include "game/runtime/Effects/Vfx.h"
#include "game/runtime/Events/GlobalEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tumblix::Level::Objects {

// Base of the cannons: waits for the player's drag, turns its barrel, predicts the shot, and on release
// plays its firing sequence and launches a pooled figure. The level switches it between states.
class CannonBase : public LevelObject {
public:
    enum class State : std::int32_t { None = 0, Inactive = 1, AwaitingInput = 2, Aiming = 3, Shot = 4 };
    enum class ProjectileType : std::int32_t { Original = 0, SuperZubbo = 1 };

    struct SerializableData {
        bool isFirst = false;
        Orvo::Vector3 cameraPosition;
        bool isFlipped = false;

        ORVO_JSON_FIELDS(SerializableData, isFirst, cameraPosition, isFlipped)
    };

    static constexpr const char* Push = "Push";
    static constexpr const char* Fire = "Fire";
    static constexpr const char* PullFactor = "PullFactor";
    static constexpr const char* SpeedMultiplier = "SpeedMultiplier";
    static constexpr const char* EmissionIntensity = "_EmissionIntensity";
    static constexpr const char* TransitionFactor = "_TransitionFactor";
    static constexpr float ActiveCannonTransitionFactor = 0.0f;
    static constexpr float InactiveCannonTransitionFactor = 1.0f;

    using Trajectory = std::optional<TrajectoryInfo>;
    struct EventAiming : Core::GlobalEvent<EventAiming, Trajectory, Orvo::Vector2> {};
    struct EventAimingEnd : Core::GlobalEvent<EventAimingEnd, bool> {};
    struct EventShotEnd : Core::GlobalEvent<EventShotEnd, ICannonProjectile*, Trajectory> {};
    struct EventCollisionWithProjectile
        : Core::GlobalEvent<EventCollisionWithProjectile, CannonBase*, PhysicalSystem::PhysicalBody*> {};

    // Authored.
    std::shared_ptr<const Orvo::Template> projectileProtoform;
    std::shared_ptr<const Orvo::Template> superZubboProtoform;
    Orvo::Ref<Orvo::Behaviour> zubboInCannon;
    Orvo::Ref<Orvo::Animator> animator;
    float pushAnimationSpeed = 1.0f;
    float fireAnimationSpeed = 1.0f;
    float shotDelay = 0.1f;
    std::vector<Orvo::Ref<Orvo::Renderer>> renderers;
    float minEmissionIntensity = 0.0f;
    float maxEmissionIntensity = 1.0f;
    float minEmissionIntensitySpeed = 0.0f;
    float maxEmissionIntensitySpeed = 1.0f;
    float activityChangeDuration = 0.5f;
    float defaultActiveAngle = 45.0f;
    Orvo::Ref<Core::Effect> activationEffect;
    float defaultInactiveAngle = 90.0f;
    Orvo::Ref<Core::Effect> deactivationEffect;
    Orvo::Ref<Core::Vfx> vfxShot;
    Modules::General::VibrationType shotVibration = Modules::General::VibrationType::None;
    std::vector<Core::AudioManager::Clip> chargeSounds;
    std::vector<Core::AudioManager::Clip> shotSounds;
    Orvo::Ref<Core::Effect> superZubboAppearEffect;
    Core::AudioManager::Clip superZubboAppearSound;
    Orvo::Ref<Orvo::Transform> basis;
    Orvo::Ref<Orvo::Transform> barrel;
    Orvo::Ref<Orvo::Transform> projectileSpawnTransform;
    Orvo::Ref<Orvo::Transform> shotEffectSpawnTransform;
    float defaultMinAngle = 0.0f;
    float defaultMaxAngle = 180.0f;

    // A forced target a shot must reach; the tutorials set it.
    Orvo::Ref<LevelObject> hitTarget;
    // What the next figure and the figure in the cannon wear; null for the authored look. Skin assets live
    // for the process (the skins catalogue keeps them), and the level sets it again for every level.
    SkinConfig* currentSkin = nullptr;

    ~CannonBase() override;

    void Init(Orvo::Camera* camera, Orvo::Rect projectileLifeZone, CannonInputBase* input,
              Aiming::Type aimingType);
    void AllowShoot() { SwitchTo(State::AwaitingInput); }
    void ForbidShoot() { SwitchTo(State::Inactive); }
    Orvo::Routine SetActive(bool isActive);
    void SetHitTarget(LevelObject* target) { hitTarget = Orvo::Ref<LevelObject>(target); }
    void SetSuperZubbo();
    // Fires a super figure at the screen point as a tap there would, whatever the scheme in force: a
    // slingshot's tap lies in its cancel zone, so the point is aimed at by the cannon's own auto-aiming.
    void ShootSuperZubbo(Orvo::Vector2 targetScreenPosition,
                         std::function<void(ICannonProjectile*)> superZubboInitAction);

    State CurrentState() const { return state; }
    Orvo::Vector3 BarrelPosition() const;
    Orvo::Vector3 BarrelRotation() const;
    Orvo::Vector3 ProjectileSpawnPosition() const;
    const std::shared_ptr<const Orvo::Template>& ProjectileProtoform() const { return projectileProtoform; }
    Orvo::Vector3 ConnectedCameraPosition() const { return connectedCameraPosition; }
    void SetConnectedCameraPosition(Orvo::Vector3 value) { connectedCameraPosition = value; }
    bool IsFirst() const { return isFirst; }
    void SetIsFirst(bool value) { isFirst = value; }
    bool IsFlipped() const { return isFlipped; }
    float DragFactor() const { return dragFactor; }
    float ProjectileSpeed() const { return projectileSpeed; }
    const Trajectory& LastCalculatedTrajectory() const { return lastCalculatedTrajectory; }
    float DefaultMinAngle() const { return defaultMinAngle; }
    float DefaultMaxAngle() const { return defaultMaxAngle; }
    float DefaultInactiveAngle() const { return defaultInactiveAngle; }
    CannonAiming::CannonAimingBase* AimingStrategy() const { return aiming.get(); }

    // Turns the barrel to a world angle within its limits: once to a limit while the request stays outside.
    void SetBarrelAngle(float angle);
    void RefreshCannon(float speed);

    virtual float MaxProjectileSpeed() const = 0;
    virtual Trajectory CalculateTrajectory(float speed, float angle) = 0;
    virtual ICannonProjectile* CreateOriginalProjectile(Orvo::Rect lifeZone);
    virtual void Drag(const CannonAiming::DragInfo& dragInfo, Orvo::Vector2 touchPosition);
    virtual std::unique_ptr<CannonAiming::CannonAimingBase> GetAiming(Orvo::Camera* camera,
                                                                      Aiming::Type aimingType) = 0;

    void OnSwitchedOff() override;
    void SetData(const Data& data) override;
    void FinishGame() override;
    void OnEnable() override;

protected:
    ICannonFigure* Figure() const;
    // Throws std::logic_error "Invalid cannon state: <state>" for a state outside Inactive to Shot.
    void SwitchTo(State newState);

    Trajectory lastCalculatedTrajectory;
    float projectileSpeed = 0.0f;
    Orvo::Rect projectileLifeZone;
    State state = State::None;
    Orvo::RoutineHandle shotRoutine;
    bool isBarrelAngleClamped = false;
    float dragFactor = 0.0f;
    bool isActiveCannon = false;
    float activeAngle = 0.0f;
    float inactiveAngle = 0.0f;
    float minAngle = 0.0f;
    float maxAngle = 180.0f;
    CannonInputBase* input = nullptr;
    ProjectileType currentProjectileType = ProjectileType::Original;
    std::function<void(ICannonProjectile*)> superZubboInitAction;
    std::unique_ptr<CannonAiming::CannonAimingBase> aiming;
    Orvo::Ref<Orvo::Camera> camera;
    bool isFlipped = false;
    Orvo::Vector3 connectedCameraPosition;
    bool isFirst = false;

private:
    ICannonProjectile* Launch(const std::shared_ptr<const Orvo::Template>& protoform, Orvo::Rect lifeZone);
    ICannonProjectile* CreateSuperZubbo(Orvo::Rect lifeZone);
    // Dresses the figure in the cannon and the figures to come.
    void Wear(SkinConfig* skin);
    Orvo::Routine ShotRoutine();
    void SetMaterialsFloat(const char* property, float value);
    void OnDragStart(Orvo::Vector2 position);
    void OnDrag(Orvo::Vector2 position);
    void OnDragFinish(bool success, Orvo::Vector2 position);
    void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    // A figure touched this cannon: its solid base or the trigger over barrel and muzzle.
    void OnTouchedBy(const PhysicalSystem::InteractionPair& pair);

    Orvo::Delegate<void(Orvo::Vector2)> onDragStart{[this](Orvo::Vector2 p) { OnDragStart(p); }};
    Orvo::Delegate<void(Orvo::Vector2)> onDrag{[this](Orvo::Vector2 p) { OnDrag(p); }};
    Orvo::Delegate<void(bool, Orvo::Vector2)> onDragFinish{
        [this](bool s, Orvo::Vector2 p) { OnDragFinish(s, p); }};
    PhysicalSystem::CollisionStarted::Action onCollisionStarted{
        [this](PhysicalSystem::CollisionStartInfo info) { OnCollisionStarted(info); }};
    PhysicalSystem::TriggerStarted::Action onTriggerStarted{
        [this](PhysicalSystem::TriggerInfo info) { OnTouchedBy(info.pair); }};
    bool hearsCollisions = false;
};

} // namespace Tumblix::Level::Objects
