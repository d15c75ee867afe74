#pragma once

#include "engine/anim/Tween.h"
#include "engine/base/Delegate.h"
#include "engine/json/Json.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/level/Input/CannonInput.h"
#include "game/level/Levels/GameMode.h"
#include "game/level/Levels/LevelEvents.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/Objects/Linker.h"
#include "game/level/Objects/Marker.h"
#include "game/level/Objects/RestrictedTarget.h"
#include "game/level/Objects/Target.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Effects/Vfx.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {
class CameraController;
class Background;
} // namespace Tumblix

namespace Tumblix::Level {

// The level in play: builds the objects of a level body, keeps the cannons, the targets still standing and
// the figures in flight, counts the shots, moves the camera between cannons, and decides victory and defeat.
// Its events and the level body's record come from `LevelEvents`, in the level layer, for the layers below
// the level scenes.
class Level : public Orvo::Behaviour, public LevelEvents {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static constexpr float ClassicModeLoseDelay = 5.0f;
    static constexpr float RicochetModeLoseDelay = 2.0f;
    static constexpr float OffsetFromBoundsToDeactivate = 2.0f;
    static constexpr float CannonAutoShootDelay = 0.5f;

    // Authored.
    Orvo::Ref<Orvo::Transform> objectsRoot;
    Orvo::Ref<Core::Vfx> winEffect;
    Orvo::Ref<Background> background;
    float cameraMovementDuration = 0.6f;
    Core::AudioManager::Clip cannonSwitchSound;

    // At the end of every camera move to a new cannon.
    Orvo::MulticastDelegate<> OnCannonSwitch;

    ~Level() override;

    void Init(Orvo::Camera* gameCamera);
    void Play(GameMode mode, int index, bool isEditorPlay);
    void Clear();
    void AllowShoot();
    LevelObject* FindObject(const std::function<bool(LevelObject*)>& selector) const;
    void DestroyTarget(Objects::Target* target);
    void StopCameraSwitching();
    Orvo::Rect GetGameZone() const;

    int ProjectilesCount() const { return projectilesCount; }
    void SetProjectilesCount(int value);
    int AllProjectiles() const { return allProjectiles; }
    void SetAllProjectiles(int value) { allProjectiles = value; }

    // What the scenes, the autoplayer and the tests read of the level in play.
    GameMode CurrentGameMode() const { return currentGameMode; }
    bool IsWon() const { return isWon; }
    bool IsLosing() const { return isLoseWaitRunning; }
    bool IsSwitchingCannon() const { return !cameraSwitchingRoutines.empty(); }
    bool IsAnyProjectileActive() const;
    Objects::CannonBase* CurrentCannon() const;
    const std::vector<Objects::CannonBase*>& Cannons() const { return cannons; }
    const std::vector<Objects::Target*>& ActiveTargets() const { return activeTargets; }
    const std::vector<LevelObject*>& LevelObjects() const { return levelObjects; }
    CameraController* Camera() const { return cameraController; }
    CannonInputBase* CannonInput() const { return cannonInput.get(); }
    // Why the last Play built nothing (a missing header or body, no first cannon, an unknown template);
    // empty when it was built.
    const std::string& LoadError() const { return loadError; }
    // One ordinary figure (not a super figure) that flew back into a cannon, taken once per return.
    bool TakeReturnedOrdinaryFigure();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool LoadData(GameMode mode, int index);
    bool CreateObjects(GameMode mode, const std::vector<LevelObject::Data>& records, bool wasGemCollected);
    void Cannon_Shot(Objects::ICannonProjectile* projectile, Objects::CannonBase::Trajectory trajectory);
    void Cannon_OnCollisionWithProjectile(Objects::CannonBase* cannon, PhysicalSystem::PhysicalBody* body);
    void OnRunOutAnswer(int added);
    void StopLoseWait();
    Orvo::Routine Lose();
    Orvo::Routine SwitchToCannon(Objects::CannonBase* newActiveCannon);
    Orvo::Routine SwitchCannonActivity(Objects::CannonBase* cannon, bool isActive);
    Orvo::Routine SuperZubboLevelFinish();
    Orvo::Camera* LevelCamera() const;
    Orvo::Rect CannonView(const Objects::CannonBase& cannon) const;

    CameraController* cameraController = nullptr;
    Orvo::RoutineHandle loseRoutine;
    Orvo::RoutineHandle autoFinishRoutine;
    bool isLoseWaitRunning = false;
    int currentCannon = 0;
    std::vector<LevelObject*> levelObjects;
    std::vector<Objects::CannonBase*> cannons;
    std::vector<Objects::Target*> activeTargets;
    std::vector<Orvo::Ref<Orvo::Behaviour>> projectiles;
    int projectilesCount = 0;
    bool isWon = false;
    bool isEditorPlay = false;
    GameMode currentGameMode = GameMode::None;
    std::vector<Orvo::RoutineHandle> cameraSwitchingRoutines;
    std::unique_ptr<CannonInputBase> cannonInput;
    int allProjectiles = 0;
    std::string loadError;
    int runOutSerial = 0;
    bool subscribed = false;
    int returnedOrdinaryFigures = 0;
    int pendingActivityRoutines = 0;
    Orvo::Tween cameraTween;
    bool shotEndNoted = false;
    bool cannonSwitchNoted = false;
    bool finishNoted = false;

    Objects::CannonBase::EventShotEnd::Action onAutoShotEnd{
        [this](Objects::ICannonProjectile*, Objects::CannonBase::Trajectory) { shotEndNoted = true; }};
    EventFinish::Action onFinishNoted{[this](FinishType) { finishNoted = true; }};

    Objects::CannonBase::EventShotEnd::Action onShotEnd{
        [this](Objects::ICannonProjectile* p, Objects::CannonBase::Trajectory t) { Cannon_Shot(p, t); }};
    Objects::Target::EventCollidedWithProjectile::Action onTargetHit{
        [this](Objects::Target* t) { DestroyTarget(t); }};
    Objects::RestrictedTarget::EventLeftGameZone::Action onTargetLeft{
        [this](Objects::RestrictedTarget* t) { DestroyTarget(t); }};
    Objects::Target::EventDestroyed::Action onTargetDestroyed{
        [this](Objects::Target* t) { DestroyTarget(t); }};
    Objects::CannonBase::EventCollisionWithProjectile::Action onCannonCollision{
        [this](Objects::CannonBase* c, PhysicalSystem::PhysicalBody* b) {
            Cannon_OnCollisionWithProjectile(c, b);
        }};
    TumblixDevContent::EventAddZubbos::Action onAddZubbos{
        [this](std::int32_t count) { SetProjectilesCount(projectilesCount + count); }};
};

} // namespace Tumblix::Level
