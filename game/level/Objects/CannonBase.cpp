/*
 * Runs a cannon from drag input to launched projectile, as a state machine whose SwitchTo attaches
 * just the input handlers the new state needs. Drags pass through the aiming object, which yields
 * an angle and a speed; these turn the barrel, set the glow and produce the trajectory sent to
 * listeners. A successful release starts a coroutine that plays the animations, launches a pooled
 * projectile and reports the end of the shot. SetData prepares the cannon from its level record,
 * Init connects it to camera, input and aiming, and FinishGame lets go of the input again.
 */
#include "game/level/Objects/CannonBase.h"

#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/core/Pools/ObjectPool.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "game/level/Projectiles/FigureLook.h"
#include "game/runtime/Effects/EffectPlayer.h"
#include "game/runtime/Effects/VfxPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tumblix::Level::Objects {

namespace {

constexpr float Deg2Rad = 0.017453292f;

std::string StateName(CannonBase::State state) {
    switch (state) {
    case CannonBase::State::None:
        return "None";
    case CannonBase::State::Inactive:
        return "Inactive";
    case CannonBase::State::AwaitingInput:
        return "AwaitingInput";
    case CannonBase::State::Aiming:
        return "Aiming";
    case CannonBase::State::Shot:
        return "Shot";
    }
    return std::to_string(static_cast<int>(state));
}

void PlayRandom(const std::vector<Core::AudioManager::Clip>& clips) {
    if (clips.empty())
        return;
    const auto& clip = clips[static_cast<size_t>(Orvo::Random::Range(0, static_cast<int>(clips.size())))];
    if (clip)
        Core::AudioManager::Instance()->PlaySound(clip, 1.0f, 0.0f);
}

} // namespace

// The input may outlive the cannon, so all three handlers are taken off whatever the state;
// otherwise it would call into a destroyed object.
CannonBase::~CannonBase() {
    if (input) {
        input->OnDragStart.Remove(onDragStart);
        input->OnDrag.Remove(onDrag);
        input->OnDragFinish.Remove(onDragFinish);
    }
}

ICannonFigure* CannonBase::Figure() const {
    return dynamic_cast<ICannonFigure*>(zubboInCannon.Get());
}

Orvo::Vector3 CannonBase::BarrelPosition() const {
    return barrel ? barrel->position() : transform().position();
}

// For a flipped cannon the z angle is mirrored, the counterpart of the mirroring in
// SetBarrelAngle: a barrel turned to 60 reports 120. The launch direction and the trajectory both
// rely on this value.
Orvo::Vector3 CannonBase::BarrelRotation() const {
    Orvo::Vector3 euler = barrel ? barrel->eulerAngles() : transform().eulerAngles();
    if (isFlipped)
        euler.z = 180.0f - euler.z;
    return euler;
}

Orvo::Vector3 CannonBase::ProjectileSpawnPosition() const {
    return projectileSpawnTransform ? projectileSpawnTransform->position() : BarrelPosition();
}

// Leaves the cannon Inactive and back on the original projectile with the current skin, undoing an
// earlier SetSuperZubbo; the move to AwaitingInput is a separate step.
void CannonBase::Init(Orvo::Camera* levelCamera, Orvo::Rect lifeZone, CannonInputBase* cannonInput,
                      Aiming::Type aimingType) {
    input = cannonInput;
    SwitchTo(State::Inactive);
    projectileLifeZone = lifeZone;
    hitTarget = nullptr;
    camera = levelCamera;
    aiming = GetAiming(levelCamera, aimingType);
    Level::FigureLook* look = Level::FigureLook::Installed();
    Wear(look ? look->CurrentSkin() : nullptr);
    currentProjectileType = ProjectileType::Original;
}

void CannonBase::Wear(SkinConfig* skin) {
    currentSkin = skin;
    if (ICannonFigure* figure = Figure())
        figure->SetSkin(skin);
}

// During the switch `state` still holds the old state, which decides the handlers to remove and
// how the figure appears; it is overwritten only at the end. None is no valid target and throws.
void CannonBase::SwitchTo(State newState) {
    if (input) {
        if (state == State::Aiming) {
            input->OnDrag.Remove(onDrag);
            input->OnDragFinish.Remove(onDragFinish);
        } else if (state == State::AwaitingInput) {
            input->OnDragStart.Remove(onDragStart);
        }
    }
    ICannonFigure* figure = Figure();
    switch (newState) {
    case State::Inactive:
        EventAiming::Register(std::nullopt, Orvo::Vector2{});
        if (figure)
            figure->Hide();
        // Stops a shot that is still waiting in its coroutine, so that no projectile leaves an
        // inactive cannon.
        if (shotRoutine)
            StopRoutine(shotRoutine);
        shotRoutine = {};
        break;
    case State::AwaitingInput:
        if (figure) {
            // Both a shot and the inactive state hide the figure, so it has to be shown again;
            // after a cancelled aim it is still visible and only returns to idle.
            if (state == State::Shot || state == State::Inactive)
                figure->Show();
            else
                figure->Idle();
        }
        if (input)
            input->OnDragStart.Add(onDragStart);
        RefreshCannon(0.0f);
        break;
    case State::Aiming:
        if (figure)
            figure->Aiming();
        if (input) {
            input->OnDrag.Add(onDrag);
            input->OnDragFinish.Add(onDragFinish);
        }
        break;
    case State::Shot:
        // On an inactive object no coroutine is started, so the state becomes Shot without a
        // projectile or an EventShotEnd.
        shotRoutine = sceneObject().activeInHierarchy() ? StartRoutine(ShotRoutine()) : Orvo::RoutineHandle{};
        break;
    default:
        throw std::logic_error("Invalid cannon state: " + StateName(state));
    }
    state = newState;
}

// Takes an angle as BarrelRotation reports it and turns it into the barrel's local angle, relative
// to the basis and mirrored when flipped. With the basis at 0, an angle of 120 on a flipped cannon
// becomes 60 locally, so the same limits serve both orientations.
void CannonBase::SetBarrelAngle(float angle) {
    float baseZ = basis ? basis->eulerAngles().z : 0.0f;
    float local = isFlipped ? 180.0f - (angle - baseZ) : angle - baseZ;
    // Brings the angle into -90 to 270 by one turn, so that it can be compared with the limits:
    // -100 becomes 260 and 300 becomes -60.
    if (local < -90.0f)
        local += 360.0f;
    if (local > 270.0f)
        local -= 360.0f;
    float result = local;
    if (minAngle < local && local < maxAngle) {
        isBarrelAngleClamped = false;
        if (barrel)
            barrel->SetLocalEulerAngles({0.0f, 0.0f, local});
    } else {
        result = std::clamp(local, minAngle, maxAngle);
        if (!isBarrelAngleClamped) {
            isBarrelAngleClamped = true;
            if (barrel)
                barrel->SetLocalEulerAngles({0.0f, 0.0f, result});
        }
    }
    // The figure hears the limited local angle on every call, even when the barrel itself was not
    // written.
    if (ICannonFigure* figure = Figure())
        figure->OnBarrelAngleUpdate(result);
}

void CannonBase::SetMaterialsFloat(const char* property, float value) {
    for (const Orvo::Ref<Orvo::Renderer>& renderer : renderers)
        if (renderer)
            if (Orvo::Material* material = renderer->material())
                material->SetFloat(property, value);
}

// Stores the speed for the launch and shows it as pull and glow. With speeds from 5 to 15, a speed
// of 10 gives a drag factor of 0.5, and a glow range of 0.2 to 1.0 then gives 0.6.
void CannonBase::RefreshCannon(float speed) {
    projectileSpeed = speed;
    float range = maxEmissionIntensitySpeed - minEmissionIntensitySpeed;
    // Equal speed limits would divide by zero, so the factor is 0 then; speeds outside the limits
    // are clamped to 0 or 1.
    dragFactor = range == 0.0f ? 0.0f : std::clamp((speed - minEmissionIntensitySpeed) / range, 0.0f, 1.0f);
    if (animator)
        animator->SetFloat(PullFactor, dragFactor);
    SetMaterialsFloat(EmissionIntensity,
                      minEmissionIntensity + (maxEmissionIntensity - minEmissionIntensity) * dragFactor);
}

// The barrel and speed are updated before the trajectory is calculated, because it starts from
// both. When rotation is not allowed, the previous angle and speed stay in use.
void CannonBase::Drag(const CannonAiming::DragInfo& info, Orvo::Vector2 touchPosition) {
    if (info.canRotate) {
        SetBarrelAngle(info.angle);
        RefreshCannon(info.speed);
    }
    Trajectory trajectory;
    // Without permission to shoot the trajectory stays as default-constructed, and this also
    // replaces the last one, so no outdated path is left over.
    if (info.canShoot)
        trajectory = CalculateTrajectory(projectileSpeed, BarrelRotation().z * Deg2Rad);
    lastCalculatedTrajectory = trajectory;
    EventAiming::Register(trajectory, touchPosition);
}

void CannonBase::OnDragStart(Orvo::Vector2 position) {
    if (aiming)
        aiming->StartDrag(position);
    RefreshCannon(0.0f);
    SwitchTo(State::Aiming);
}

void CannonBase::OnDrag(Orvo::Vector2 position) {
    if (aiming)
        Drag(aiming->Drag(position), position);
}

// The release position is evaluated like one more drag, so the shot uses the final angle and speed
// and not those of the last move event.
void CannonBase::OnDragFinish(bool success, Orvo::Vector2 position) {
    CannonAiming::DragInfo info = aiming ? aiming->Drag(position) : CannonAiming::DragInfo{};
    Drag(info, position);
    // Without a required target every path counts; with one, the path just calculated must have
    // hit it, or the cannon goes back to waiting.
    bool onTarget = !hitTarget || (lastCalculatedTrajectory && lastCalculatedTrajectory->wasTargetHit);
    if (success && info.canShoot && onTarget) {
        SwitchTo(State::Shot);
        EventAimingEnd::Register(true);
    } else {
        SwitchTo(State::AwaitingInput);
        EventAimingEnd::Register(false);
    }
}

// Expects the speed and drag factor left by the last drag. The state stays Shot when it ends;
// whoever hears EventShotEnd gets the projectile, which is null when the launch failed, and the
// trajectory.
Orvo::Routine CannonBase::ShotRoutine() {
    if (Orvo::Animator* a = animator.Get()) {
        a->SetFloat(SpeedMultiplier, pushAnimationSpeed);
        // The push clip starts further in the weaker the pull was: a drag factor of 0.25 starts it
        // at 0.75, a full pull at the beginning.
        a->Play(Push, 0, 1.0f - dragFactor);
        float length = a->GetCurrentAnimatorStateInfo(0).length;
        co_await Orvo::AwaitSeconds(length * dragFactor * pushAnimationSpeed);
    }
    // Cleared only after the push has used it. The projectile speed is left alone, since the
    // launch further down still needs it.
    dragFactor = 0.0f;
    if (Orvo::Animator* a = animator.Get()) {
        a->SetFloat(PullFactor, 0.0f);
        a->SetFloat(SpeedMultiplier, fireAnimationSpeed);
        a->Play(Fire, 0, 0.0f);
    }
    PlayRandom(chargeSounds);
    // The delay shrinks with the animation speed, so a delay of 0.3 at speed 2 lasts 0.15 seconds;
    // a speed of 0 or less uses the plain delay and avoids the division.
    co_await Orvo::AwaitSeconds(fireAnimationSpeed > 0.0f ? shotDelay / fireAnimationSpeed : shotDelay);

    if (ICannonFigure* figure = Figure())
        figure->Hide();
    ICannonProjectile* projectile = currentProjectileType == ProjectileType::SuperZubbo
                                        ? CreateSuperZubbo(projectileLifeZone)
                                        : CreateOriginalProjectile(projectileLifeZone);
    Orvo::Vector3 effectPosition =
        shotEffectSpawnTransform ? shotEffectSpawnTransform->position() : BarrelPosition();
    Core::VfxPlayer::Play(vfxShot.Get(), effectPosition,
                          Orvo::Quaternion::Euler(0.0f, 0.0f, BarrelRotation().z));
    PlayRandom(shotSounds);
    Modules::General::NxVibrationManager::PlayVibration(shotVibration);
    // The handle is cleared before the event, so a listener that deactivates the cannon does not
    // try to stop the coroutine it is being called from.
    shotRoutine = {};
    EventShotEnd::Register(projectile, lastCalculatedTrajectory);
}

// Gives null when there is no template, no pooled copy or no projectile component on the copy;
// callers pass that null on.
ICannonProjectile* CannonBase::Launch(const std::shared_ptr<const Orvo::Template>& protoform,
                                      Orvo::Rect lifeZone) {
    if (!protoform)
        return nullptr;
    Orvo::SceneObject* copy =
        Modules::General::Obsolete::PoolManager::Instance()->PoolForObject(protoform).Pop();
    if (!copy)
        return nullptr;
    auto* projectile = copy->GetComponent<ICannonProjectile>();
    if (!projectile)
        return nullptr;
    projectile->Init(ProjectileSpawnPosition(), lifeZone, currentSkin);
    // The angle becomes a unit vector in the level plane: 0 degrees flies along +x, 90 degrees
    // along +y.
    float z = BarrelRotation().z * Deg2Rad;
    projectile->FlyFromCannon({std::cos(z), std::sin(z), 0.0f}, projectileSpeed);
    return projectile;
}

ICannonProjectile* CannonBase::CreateOriginalProjectile(Orvo::Rect lifeZone) {
    return Launch(projectileProtoform, lifeZone);
}

ICannonProjectile* CannonBase::CreateSuperZubbo(Orvo::Rect lifeZone) {
    ICannonProjectile* projectile = Launch(superZubboProtoform, lifeZone);
    if (superZubboInitAction) {
        // Moved out and cleared before the call, so the action runs once and may itself store a
        // new one. It also runs after a failed launch, with null.
        auto action = std::move(superZubboInitAction);
        superZubboInitAction = nullptr;
        action(projectile);
    }
    return projectile;
}

// Holds until the next Init: the skin is also what Launch hands to the projectile, and the type
// decides which template ShotRoutine uses.
void CannonBase::SetSuperZubbo() {
    Level::FigureLook* look = Level::FigureLook::Installed();
    Wear(look ? look->SuperZubboSkin() : nullptr);
    currentProjectileType = ProjectileType::SuperZubbo;
    Core::EffectPlayer::Play(superZubboAppearEffect.Get(), ProjectileSpawnPosition(),
                             Orvo::Quaternion::identity());
    if (superZubboAppearSound)
        Core::AudioManager::Instance()->PlaySound(superZubboAppearSound, 1.0f, 0.0f);
}

// Fires at a point without the player by playing a drag that starts and ends there. SetSuperZubbo
// has to come first, since the action is run only when a projectile of that type is created.
void CannonBase::ShootSuperZubbo(Orvo::Vector2 target, std::function<void(ICannonProjectile*)> initAction) {
    superZubboInitAction = std::move(initAction);
    // The slingshot cancels a tap; for this shot the cannon aims at the point itself.
    std::unique_ptr<CannonAiming::CannonAimingBase> own;
    if (dynamic_cast<CannonAiming::CannonDragAiming*>(aiming.get())) {
        own = GetAiming(camera.Get(), Aiming::Type::SL1);
        if (own)
            std::swap(own, aiming);
    }
    // Both calls finish before the swap back. The coroutine reads the stored speed and barrel
    // angle, not the aiming object, so the usual aiming can return while the shot is still under
    // way.
    OnDragStart(target);
    OnDragFinish(true, target);
    if (own)
        std::swap(own, aiming);
}

// Cancels a running shot, then turns the barrel and blends the materials over several frames
// between the active and inactive looks.
Orvo::Routine CannonBase::SetActive(bool isActive) {
    if (shotRoutine)
        StopRoutine(shotRoutine);
    shotRoutine = {};
    if (animator)
        animator->Rebind();
    // Set before the turn begins, so touches by projectiles are already judged by the new role
    // while the barrel still moves.
    isActiveCannon = isActive;
    SetMaterialsFloat(EmissionIntensity, 0.0f);
    float start = BarrelRotation().z;
    float target = isActive ? activeAngle : inactiveAngle;
    float from = isActive ? InactiveCannonTransitionFactor : ActiveCannonTransitionFactor;
    float to = isActive ? ActiveCannonTransitionFactor : InactiveCannonTransitionFactor;
    Core::Effect* effect = isActive ? activationEffect.Get() : deactivationEffect.Get();
    Core::EffectPlayer::Play(effect, BarrelPosition(),
                             isFlipped ? Orvo::Quaternion::Euler(0.0f, 180.0f, 0.0f)
                                       : Orvo::Quaternion::identity());
    float timer = 0.0f;
    while (timer < activityChangeDuration) {
        // Advanced before use and clamped, so the last step has a factor of exactly 1 and ends on
        // the target: with a duration of 0.5 and frames of 0.2 the factors are 0.4, 0.8 and 1.
        timer += Orvo::Time::deltaTime();
        float f = std::clamp(timer / activityChangeDuration, 0.0f, 1.0f);
        SetMaterialsFloat(TransitionFactor, from + (to - from) * f);
        SetBarrelAngle(start + (target - start) * f);
        co_await Orvo::NextFrame{};
    }
}

// Needs the flipped flag before any angle is set, because SetBarrelAngle mirrors by it. Empty
// settings leave the defaults of SerializableData.
void CannonBase::SetData(const Data& data) {
    LevelObject::SetData(data);
    SerializableData settings;
    if (!data.additionalInfo.empty())
        settings = Orvo::FromJsonText<SerializableData>(data.additionalInfo);
    connectedCameraPosition = settings.cameraPosition;
    isFirst = isActiveCannon = settings.isFirst;
    isFlipped = settings.isFlipped;
    SetMaterialsFloat(TransitionFactor,
                      isFirst ? ActiveCannonTransitionFactor : InactiveCannonTransitionFactor);
    // Mirrored here and mirrored back in SetBarrelAngle: a default of 60 is stored as 120 and
    // turns the barrel to 60 locally. The limits below apply to the local angle and therefore stay
    // unmirrored.
    activeAngle = isFlipped ? 180.0f - defaultActiveAngle : defaultActiveAngle;
    inactiveAngle = isFlipped ? 180.0f - defaultInactiveAngle : defaultInactiveAngle;
    minAngle = defaultMinAngle;
    maxAngle = defaultMaxAngle;
    if (isFlipped)
        transform().SetEulerAngles(transform().eulerAngles() + Orvo::Vector3{0.0f, 180.0f, 0.0f});
    if (ICannonFigure* figure = Figure())
        figure->SetFlipped(isFlipped);
    // Cleared so that a starting angle at or beyond a limit is written to the barrel even if the
    // last angle was clamped.
    isBarrelAngleClamped = false;
    SetBarrelAngle(isFirst ? activeAngle : inactiveAngle);
}

void CannonBase::FinishGame() {
    LevelObject::FinishGame();
    // Has to come before the input is dropped, because the switch removes the handlers from it.
    if (state != State::None)
        SwitchTo(State::Inactive);
    input = nullptr;
    superZubboInitAction = nullptr;
    dragFactor = 0.0f;
    if (animator)
        animator->SetFloat(PullFactor, 0.0f);
    SetMaterialsFloat(EmissionIntensity, minEmissionIntensity);
}

// The flag keeps the subscriptions single when this runs twice, and lets OnSwitchedOff undo only
// what was done.
void CannonBase::OnEnable() {
    if (hearsCollisions)
        return;
    hearsCollisions = true;
    PhysicalSystem::CollisionStarted::Subscribe(onCollisionStarted);
    PhysicalSystem::TriggerStarted::Subscribe(onTriggerStarted);
}

void CannonBase::OnSwitchedOff() {
    LevelObject::OnSwitchedOff();
    if (hearsCollisions) {
        hearsCollisions = false;
        PhysicalSystem::CollisionStarted::Unsubscribe(onCollisionStarted);
        PhysicalSystem::TriggerStarted::Unsubscribe(onTriggerStarted);
    }
    // Sends listeners an empty trajectory, as the switch to Inactive does, so none keeps a path
    // from a cannon that is off.
    EventAiming::Register(std::nullopt, Orvo::Vector2{});
}

void CannonBase::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    OnTouchedBy(info.pair);
}

// Reports a projectile touching this cannon, but only while it is not the active one; contacts
// between other bodies and bodies without the Zubbo tag are ignored.
void CannonBase::OnTouchedBy(const PhysicalSystem::InteractionPair& pair) {
    PhysicalSystem::PhysicalBody* body = physicalBody.Get();
    if (isActiveCannon || !body || !pair.IsMember(body))
        return;
    PhysicalSystem::PhysicalBody* other = pair.GetTheOtherMember(body);
    if (other && other->HasTag(PhysicalSystem::Tag::Zubbo))
        EventCollisionWithProjectile::Register(this, other);
}

} // namespace Tumblix::Level::Objects
