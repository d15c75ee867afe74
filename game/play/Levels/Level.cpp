/*
 * Runs one level from loading to its end. Play empties the previous level, then LoadData builds
 * the objects from stored records, links them and starts them. After that, shots, returned figures
 * and destroyed targets drive the level: the shot count, the list of live targets and isWon decide
 * whether it goes on, is won, or offers more shots. The waits are routines that run over many
 * frames, so their handles and flags must be reset together whenever one is stopped. Accepting the
 * offer hands the level to an automatic finish, which shoots by itself.
 */
#include "game/play/Levels/Level.h"

#include "engine/anim/TransformTweens.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Pools/ObjectPoolHelper.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Projectiles/ProjectileBase.h"
#include "game/level/Projectiles/SuperZubboProjectile.h"
#include "game/play/Camera/Background.h"
#include "game/play/Camera/CameraController.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Effects/VfxPlayer.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Player/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tumblix::Level {

namespace {

// Turns degrees into radians for std::tan: half of a 60 degree view is 30 * 0.017453292, about
// 0.5236.
constexpr float Deg2Rad = 0.017453292f;

// Leaves the square root out, which does not change which of two distances is smaller; use it for
// ordering, not as a length.
float SquaredDistance(Orvo::Vector3 a, Orvo::Vector3 b) {
    return (a - b).SqrMagnitude();
}

// Tests x and y only, so depth is ignored, and a point exactly on an edge counts as inside.
bool Contains(const Orvo::Rect& r, Orvo::Vector3 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

} // namespace

Level::~Level() = default;

// The flag makes a repeated call harmless: without it each handler could be registered twice and
// count one shot or hit two times.
void Level::OnEnable() {
    if (subscribed)
        return;
    subscribed = true;
    Objects::CannonBase::EventShotEnd::Subscribe(onShotEnd);
    Objects::Target::EventCollidedWithProjectile::Subscribe(onTargetHit);
    Objects::RestrictedTarget::EventLeftGameZone::Subscribe(onTargetLeft);
    Objects::Target::EventDestroyed::Subscribe(onTargetDestroyed);
    Objects::CannonBase::EventCollisionWithProjectile::Subscribe(onCannonCollision);
    TumblixDevContent::EventAddZubbos::Subscribe(onAddZubbos);
}

// Must mirror the list in OnEnable; an event added there and not here would still call this level
// after it is disabled.
void Level::OnDisable() {
    if (!subscribed)
        return;
    subscribed = false;
    Objects::CannonBase::EventShotEnd::Unsubscribe(onShotEnd);
    Objects::Target::EventCollidedWithProjectile::Unsubscribe(onTargetHit);
    Objects::RestrictedTarget::EventLeftGameZone::Unsubscribe(onTargetLeft);
    Objects::Target::EventDestroyed::Unsubscribe(onTargetDestroyed);
    Objects::CannonBase::EventCollisionWithProjectile::Unsubscribe(onCannonCollision);
    TumblixDevContent::EventAddZubbos::Unsubscribe(onAddZubbos);
}

// The cannons were given a raw pointer to cannonInput, so they go back to the pool before it is
// freed.
void Level::OnDestroy() {
    Clear();
    cannonInput.reset();
}

// Uses the controller already on the camera or adds one. With a null camera the controller stays
// null, LevelCamera returns null, and the code that uses either has to check for it.
void Level::Init(Orvo::Camera* gameCamera) {
    cameraController = gameCamera ? gameCamera->GetComponent<CameraController>() : nullptr;
    if (gameCamera && !cameraController)
        cameraController = &gameCamera->sceneObject().AddComponent<CameraController>();
}

Orvo::Camera* Level::LevelCamera() const {
    return cameraController ? cameraController->Camera() : nullptr;
}

// The value is stored before the event is raised, so a listener that reads the count back already
// sees the new one.
void Level::SetProjectilesCount(int value) {
    projectilesCount = value;
    EventChangeProjectilesCount::Register(value);
}

// Null while no cannon is loaded: Clear leaves index 0 with an empty list, and the range check
// catches that.
Objects::CannonBase* Level::CurrentCannon() const {
    return currentCannon >= 0 && currentCannon < static_cast<int>(cannons.size()) ? cannons[currentCannon]
                                                                                  : nullptr;
}

// The mode and the editor flag are set before LoadData, because looking up the header, building
// the objects and GetGameZone read them.
void Level::Play(GameMode mode, int index, bool editorPlay) {
    if (Background* b = background.Get())
        b->Set(mode, index);
    currentGameMode = mode;
    isEditorPlay = editorPlay;
    // Comes before the input is replaced below, since the old cannons still point at the old
    // PlayerCannonInput.
    Clear();
    cannonInput = std::make_unique<PlayerCannonInput>(mode, Aiming::Current());
    loadError.clear();
    const bool built = LoadData(mode, index);
    isWon = false;
    ++runOutSerial; // an answer to an earlier level's offer is stale now
    returnedOrdinaryFigures = 0;
    // A routine stopped part way never reaches its own closing lines, so its finish and shot-end
    // subscriptions and its input lock are undone here.
    if (autoFinishRoutine) {
        StopRoutine(autoFinishRoutine);
        autoFinishRoutine = {};
        EventFinish::Unsubscribe(onFinishNoted);
        Objects::CannonBase::EventShotEnd::Unsubscribe(onAutoShotEnd);
        Core::InputTouch::SetEnable(true);
    }
    StopLoseWait();
    // A failed load leaves the level empty: the reason is logged, and neither the loaded event nor
    // the match start is sent.
    if (!built) {
        Modules::General::CustomDebug::LogError(loadError);
        return;
    }
    EventLoaded::Register(mode, index);

    auto withTutorial = std::find_if(levelObjects.begin(), levelObjects.end(), [](LevelObject* o) {
        return o->TutorialType() != Tumblix::TutorialType::None;
    });
    // The request goes out only with the SL1 aiming type. It carries the current cannon, the first
    // object that has a tutorial and the first tutorial marker, which is null when the level has
    // none.
    if (withTutorial != levelObjects.end()) {
        Objects::Marker* marker = nullptr;
        for (LevelObject* o : levelObjects)
            if (auto* m = dynamic_cast<Objects::Marker*>(o);
                m && m->Type() == Objects::MarkerType::Tutorial) {
                marker = m;
                break;
            }
        if (Aiming::Current() == Aiming::Type::SL1)
            EventAutoaimTutorialRequest::Register(CurrentCannon(), *withTutorial, marker);
    }
    GameAnalytics::SendMatchStartEvent(mode, index, projectilesCount);
}

// Each failure writes its reason to loadError and returns false. The order matters: objects first,
// then links between them, then StartGame.
bool Level::LoadData(GameMode mode, int index) {
    LevelsRepository::LevelsContainer::HeaderPtr header =
        isEditorPlay ? LevelsRepository::LevelsContainer::GetHeader(mode, index)
                     : LevelsRepository::LevelsContainer::GetEnabledHeader(mode, index);
    if (!header) {
        loadError =
            "no level " + std::to_string(index) + " of mode " + std::to_string(static_cast<int>(mode));
        return false;
    }
    std::optional<Data> body;
    try {
        body = LevelsRepository::LevelsContainer::GetLevelData(*header);
    } catch (const std::exception& e) {
        loadError = "level '" + header->name + "': " + e.what();
        return false;
    }
    if (!body) {
        loadError = "level '" + header->name + "' has no readable body";
        return false;
    }
    // A level without stored player info counts as one whose gem has not been collected.
    std::optional<Player::Data::LevelInfo> info = Player::GetLevelInfo(mode, index);
    // CreateObjects has already cleared up when it fails; only the level's name is put in front of
    // its message here.
    if (!CreateObjects(mode, body->levelObjectsData, info && info->wasGemCollected)) {
        loadError = "level '" + header->name + "': " + loadError;
        return false;
    }
    if (Background* b = background.Get())
        b->Init(LevelCamera());
    SetProjectilesCount(header->projectilesCount);
    SetAllProjectiles(header->projectilesCount);
    // Links are set once the whole object list exists. A bad link throws the entire level away
    // rather than starting it half connected.
    try {
        Linker::SetLinks(levelObjects, body->linkerData);
    } catch (const std::exception& e) {
        loadError = "level '" + header->name + "': a link names no object (" + e.what() + ")";
        Clear();
        return false;
    }
    // A separate pass, so that when the first object starts, the last one is already built and
    // linked.
    for (LevelObject* object : levelObjects)
        object->StartGame();
    return true;
}

// Builds one object per record, in record order, and sorts cannons, gems and targets into their
// own lists. Initialising them waits until after the loop, because it needs the first cannon and
// the zone, which depend on the complete cannon list.
bool Level::CreateObjects(GameMode mode, const std::vector<LevelObject::Data>& records,
                          bool wasGemCollected) {
    std::vector<Objects::Gem*> gems;
    for (size_t i = 0; i < records.size(); ++i) {
        const LevelObject::Data& record = records[i];
        LevelObject* object = LevelObjectsContainer::Asset().Get(record.index);
        if (!object) {
            loadError = "object " + std::to_string(i) + " names template " + std::to_string(record.index) +
                        ", which the catalogue does not build";
            Clear();
            return false;
        }
        if (Orvo::Transform* root = objectsRoot.Get())
            object->transform().SetParent(root);
        try {
            object->SetData(record);
        } catch (const std::exception& e) {
            // Objects normally join the list at the end of the loop body. This one is added early
            // so that Clear returns it to the pool with the rest.
            levelObjects.push_back(object);
            loadError = "object " + std::to_string(i) + " has unreadable settings (" + e.what() + ")";
            Clear();
            return false;
        }
        if (auto* cannon = dynamic_cast<Objects::CannonBase*>(object)) {
            cannons.push_back(cannon);
        } else if (auto* gem = dynamic_cast<Objects::Gem*>(object)) {
            // A gem collected earlier is hidden and gets no Init, but it stays in levelObjects,
            // which keeps one entry per record.
            if (wasGemCollected)
                gem->sceneObject().SetActive(false);
            else
                gems.push_back(gem);
        } else if (auto* target = dynamic_cast<Objects::Target*>(object)) {
            activeTargets.push_back(target);
        }
        // The ricochet ball follows its planned bounces only off colliders that record their last pose.
        if (mode == GameMode::Ricochet)
            object->AddRicochetColliders();
        levelObjects.push_back(object);
    }
    // If several cannons are marked first, the earliest record wins; if none is, the level cannot
    // be played and loading fails.
    auto first = std::find_if(cannons.begin(), cannons.end(), [](auto* c) { return c->IsFirst(); });
    if (first == cannons.end()) {
        loadError = "no cannon is marked first";
        Clear();
        return false;
    }
    currentCannon = static_cast<int>(first - cannons.begin());
    if (cameraController)
        cameraController->Init((*first)->ConnectedCameraPosition());
    // GetGameZone reads the camera's position and the cannon list, so it is called after the
    // controller's Init and after the loop.
    const Orvo::Rect zone = GetGameZone();
    for (Objects::CannonBase* cannon : cannons)
        cannon->Init(LevelCamera(), zone, cannonInput.get(), Aiming::Current());
    for (Objects::Target* target : activeTargets)
        if (auto* restricted = dynamic_cast<Objects::RestrictedTarget*>(target))
            restricted->Init(zone, OffsetFromBoundsToDeactivate);
    for (Objects::Gem* gem : gems)
        gem->Init(LevelCamera());
    if (isEditorPlay)
        AllowShoot();
    return true;
}

// The area figures may move in, widened by a margin. Half the visible height at a cannon's depth
// is the distance along z times the tangent of half the view angle; the width follows from the
// aspect. Ricochet closes the area on four sides, other modes only at the bottom.
Orvo::Rect Level::GetGameZone() const {
    constexpr float Margin = OffsetFromBoundsToDeactivate;
    constexpr float Max = std::numeric_limits<float>::max();
    Orvo::Camera* camera = LevelCamera();
    // Without a camera or a cannon there is nothing to measure from, so the zone is practically
    // unlimited.
    if (!camera || cannons.empty())
        return Orvo::Rect::MinMaxRect(-Max, -Max, Max, Max);
    const Orvo::Vector3 c = camera->transform().position();
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Deg2Rad);
    const float aspect = camera->aspect();
    if (currentGameMode == GameMode::Ricochet) {
        // The limits start inside out, so the first cannon replaces all four. The views share the
        // camera's centre, so the cannon farthest from it in depth sets the final size.
        float xMin = Max, yMin = Max, xMax = -Max, yMax = -Max;
        for (const Objects::CannonBase* cannon : cannons) {
            const float h = std::abs(cannon->transform().position().z - c.z) * tanHalf;
            const float w = h * aspect;
            xMin = std::min(xMin, c.x - w - Margin);
            xMax = std::max(xMax, c.x + w + Margin);
            yMin = std::min(yMin, c.y - h - Margin);
            yMax = std::max(yMax, c.y + h + Margin);
        }
        return Orvo::Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }
    float yMin = Max;
    for (const Objects::CannonBase* cannon : cannons) {
        const float h = std::abs(cannon->transform().position().z - c.z) * tanHalf;
        yMin = std::min(yMin, c.y - h - Margin);
    }
    // Open at the sides and the top.
    return Orvo::Rect::MinMaxRect(-Max, yMin, Max, Max);
}

// Returns objects and figures to the pool before dropping the lists that name them. Figures are
// held by reference, and ones already gone are skipped. Routines, the shot count and isWon are not
// touched; Play deals with those.
void Level::Clear() {
    for (LevelObject* object : levelObjects)
        Modules::General::Obsolete::ObjectPoolHelper::ReturnToPool(object->sceneObject());
    for (const Orvo::Ref<Orvo::Behaviour>& projectile : projectiles)
        if (Orvo::Behaviour* p = projectile.Get())
            Modules::General::Obsolete::ObjectPoolHelper::ReturnToPool(p->sceneObject());
    levelObjects.clear();
    cannons.clear();
    activeTargets.clear();
    projectiles.clear();
    currentCannon = 0;
}

void Level::AllowShoot() {
    if (Objects::CannonBase* cannon = CurrentCannon())
        cannon->AllowShoot();
}

LevelObject* Level::FindObject(const std::function<bool(LevelObject*)>& selector) const {
    for (LevelObject* object : levelObjects)
        if (selector(object))
            return object;
    return nullptr;
}

// A reference whose figure is gone gives null, which the cast passes on, so it counts as not
// moving.
bool Level::IsAnyProjectileActive() const {
    for (const Orvo::Ref<Orvo::Behaviour>& ref : projectiles)
        if (auto* p = dynamic_cast<Objects::ICannonProjectile*>(ref.Get()); p && p->IsActive())
            return true;
    return false;
}

// Takes one shot off the count even if the projectile is not a Behaviour and so cannot be tracked.
// Going from 3 to 2 allows the next shot; going from 1 to 0 starts the losing wait, unless one is
// already running.
void Level::Cannon_Shot(Objects::ICannonProjectile* projectile, Objects::CannonBase::Trajectory) {
    auto* figure = dynamic_cast<Orvo::Behaviour*>(projectile);
    if (figure) {
        if (Orvo::Transform* root = objectsRoot.Get())
            figure->transform().SetParent(root);
        projectiles.emplace_back(figure);
    }
    SetProjectilesCount(projectilesCount - 1);
    if (projectilesCount > 0) {
        AllowShoot();
        return;
    }
    if (!isLoseWaitRunning) {
        // Marked before the start: a wait with nothing moving ends inside StartRoutine.
        isLoseWaitRunning = true;
        loseRoutine = StartRoutine(Lose());
    }
    if (Objects::CannonBase* cannon = CurrentCannon())
        cannon->ForbidShoot();
}

// Waits for the last figures before offering more shots. The wait depends on the mode, and modes
// not named in the switch get none.
Orvo::Routine Level::Lose() {
    switch (currentGameMode) {
    case GameMode::Classic:
    case GameMode::MultiCannon:
    case GameMode::BonusBig:
    case GameMode::BonusMedium: {
        // Ends as soon as nothing moves, or when the delay runs out while something still does.
        float timer = ClassicModeLoseDelay;
        while (IsAnyProjectileActive()) {
            timer -= Orvo::Time::deltaTime();
            co_await Orvo::NextFrame{};
            if (timer <= 0.0f)
                break;
        }
        break;
    }
    case GameMode::Ricochet: {
        // Here the delay counts only frames in which nothing moves. Were it 2 seconds, a figure
        // flying for 5 would make the wait about 7.
        float timer = RicochetModeLoseDelay;
        do {
            if (!IsAnyProjectileActive())
                timer -= Orvo::Time::deltaTime();
            co_await Orvo::NextFrame{};
        } while (timer > 0.0f);
        break;
    }
    default:
        break;
    }
    // Cleared before the event, so an answer given at once finds no wait running and a later last
    // shot can start a new one.
    loseRoutine = {};
    isLoseWaitRunning = false;
    // The last target may have been destroyed during the wait; a won level makes no offer.
    if (isWon)
        co_return;
    StopCameraSwitching();
    Orvo::Ref<Level> self(this);
    const int serial = runOutSerial;
    // Answered once, and only for this attempt: a stale or repeated answer does nothing.
    auto answered = std::make_shared<bool>(false);
    // The answer may come much later, so the callback holds a reference that can turn null and the
    // attempt's serial: an offer made at serial 4 is ignored once Play has moved to 5. The flag is
    // shared, so copies of the callback also count as answered.
    EventRunOutOfProjectiles::Register([self, serial, answered](int added) {
        Level* level = self.Get();
        if (*answered || !level || level->runOutSerial != serial)
            return;
        *answered = true;
        level->OnRunOutAnswer(added);
    });
}

// Zero or less means the offer was declined and ends the level. Otherwise the shots are added, 0 +
// 3 giving 3, and the automatic finish uses them.
void Level::OnRunOutAnswer(int added) {
    if (added <= 0) {
        EventFinish::Register(FinishType::RunOutOfProjectiles);
        return;
    }
    SetProjectilesCount(projectilesCount + added);
    AllowShoot();
    autoFinishRoutine = StartRoutine(SuperZubboLevelFinish());
}

// A figure that reaches one of this level's cannons gives its shot back and makes that cannon the
// current one. A non-empty cameraSwitchingRoutines marks a switch in progress, during which
// further hits are ignored.
void Level::Cannon_OnCollisionWithProjectile(Objects::CannonBase* cannon,
                                             PhysicalSystem::PhysicalBody* body) {
    if (!cameraSwitchingRoutines.empty() || isWon)
        return;
    auto own = std::find(cannons.begin(), cannons.end(), cannon);
    if (own == cannons.end())
        return;
    auto figure =
        std::find_if(projectiles.begin(), projectiles.end(), [body](const Orvo::Ref<Orvo::Behaviour>& r) {
            auto* p = dynamic_cast<ProjectileBase*>(r.Get());
            return p && p->PhysicalBody() == body;
        });
    if (figure == projectiles.end())
        return; // not a figure of this level, or already taken back
    auto* projectile = dynamic_cast<ProjectileBase*>(figure->Get());
    if (!dynamic_cast<SuperZubboProjectile*>(projectile))
        ++returnedOrdinaryFigures;
    // The count may rise from 0 to 1 here, which is why the losing wait is stopped just after.
    SetProjectilesCount(projectilesCount + 1);
    EventProjectileReturned::Register();
    StopLoseWait();
    // Erasing makes the iterator invalid, so the pointer was taken from it beforehand and is what
    // goes to the pool.
    projectiles.erase(figure);
    Modules::General::Obsolete::ObjectPoolHelper::ReturnToPool(projectile->sceneObject());
    cameraSwitchingRoutines.push_back(StartRoutine(SwitchToCannon(cannon)));
}

// The flag is set before StartRoutine returns a handle, so it can be true while the handle is
// still empty; both are checked.
void Level::StopLoseWait() {
    if (isLoseWaitRunning && loseRoutine)
        StopRoutine(loseRoutine);
    loseRoutine = {};
    isLoseWaitRunning = false;
}

// Uses up one returned figure per call: after two returns, two calls give true and the third
// false.
bool Level::TakeReturnedOrdinaryFigure() {
    if (returnedOrdinaryFigures <= 0)
        return false;
    --returnedOrdinaryFigures;
    return true;
}

// Changes the right to shoot at once and then waits for the cannon's own transition. The decrement
// at the end is what lets SwitchToCannon go on.
Orvo::Routine Level::SwitchCannonActivity(Objects::CannonBase* cannon, bool isActive) {
    if (isActive)
        cannon->AllowShoot();
    else
        cannon->ForbidShoot();
    co_await cannon->SetActive(isActive);
    --pendingActivityRoutines;
}

// Deactivates the old cannon and activates the new one side by side, then moves the camera. The
// new cannon must be in cannons, which the caller has checked.
Orvo::Routine Level::SwitchToCannon(Objects::CannonBase* newActiveCannon) {
    Core::InputTouch::SetEnable(false);
    if (Core::AudioManager* audio = Core::AudioManager::Instance(); audio && cannonSwitchSound)
        audio->PlaySound(cannonSwitchSound);
    pendingActivityRoutines = 0;
    if (Objects::CannonBase* old = CurrentCannon()) {
        // Raised before the routine starts, because a routine that finishes inside StartRoutine
        // lowers it straight away.
        ++pendingActivityRoutines;
        cameraSwitchingRoutines.push_back(StartRoutine(SwitchCannonActivity(old, false)));
    }
    auto found = std::find(cannons.begin(), cannons.end(), newActiveCannon);
    currentCannon = static_cast<int>(found - cannons.begin());
    ++pendingActivityRoutines;
    cameraSwitchingRoutines.push_back(StartRoutine(SwitchCannonActivity(newActiveCannon, true)));
    while (pendingActivityRoutines > 0)
        co_await Orvo::NextFrame{};
    if (cameraController) {
        cameraTween = Orvo::TweenMove(cameraController->transform(),
                                      newActiveCannon->ConnectedCameraPosition(), cameraMovementDuration);
        Orvo::Ref<Background> backdrop = background;
        cameraTween.OnUpdate([backdrop] {
            if (Background* b = backdrop.Get())
                b->UpdatePosition();
        });
        while (cameraTween.IsActive())
            co_await Orvo::NextFrame{};
        // One more update once the tween has ended, so the background matches the camera's final
        // position.
        if (Background* b = background.Get())
            b->UpdatePosition();
    }
    // Input comes back before OnCannonSwitch is raised, so the automatic finish, which listens to
    // it, can lock input again.
    Core::InputTouch::SetEnable(true);
    cameraSwitchingRoutines.clear();
    OnCannonSwitch.Invoke();
}

// Stops the switch along with its two cannon routines. They no longer reach their decrement, so
// the counter is reset by hand.
void Level::StopCameraSwitching() {
    if (cameraSwitchingRoutines.empty())
        return;
    for (Orvo::RoutineHandle handle : cameraSwitchingRoutines)
        StopRoutine(handle);
    cameraSwitchingRoutines.clear();
    if (cameraTween.IsActive())
        cameraTween.Kill();
    pendingActivityRoutines = 0;
}

void Level::DestroyTarget(Objects::Target* target) {
    auto found = std::find(activeTargets.begin(), activeTargets.end(), target);
    // A target reported twice, or after the level was won, decides nothing again.
    if (found == activeTargets.end() || isWon)
        return;
    activeTargets.erase(found);
    // The target is told whether it was the last one; it has already been erased, so an empty list
    // means it was.
    target->Explode(activeTargets.empty());
    if (!activeTargets.empty())
        return;
    // Set before the events and the stops, so a losing wait still running ends without an offer
    // and later hits are ignored.
    isWon = true;
    StopCameraSwitching();
    if (Objects::CannonBase* cannon = CurrentCannon())
        cannon->ForbidShoot();
    if (TumblixDevContent::ShouldShowWinEffect && cameraController) {
        // The effect is centred on the camera in x and y but placed at the cannon's depth.
        Orvo::Vector3 at = cameraController->transform().position();
        if (Objects::CannonBase* cannon = CurrentCannon())
            at.z = cannon->transform().position().z;
        Core::VfxPlayer::Play(winEffect.Get(), at, Orvo::Quaternion::identity());
    }
    EventFinish::Register(FinishType::Victory);
    EventLastTargetDestruction::Register(target->transform().position());
}

// What the camera would show at the cannon's depth from that cannon's own camera position, even
// while it stands elsewhere. At 60 degrees, 16:9 and a depth of 10, half the height is 5.77 and
// half the width 10.26, so the view is about 20.5 by 11.5.
Orvo::Rect Level::CannonView(const Objects::CannonBase& cannon) const {
    Orvo::Camera* camera = LevelCamera();
    const Orvo::Vector3 eye = cannon.ConnectedCameraPosition();
    const float fov = camera ? camera->fieldOfView : 60.0f;
    const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
    const float h = std::abs(cannon.transform().position().z - eye.z) * std::tan(fov * 0.5f * Deg2Rad);
    const float w = h * aspect;
    return Orvo::Rect(eye.x - w, eye.y - h, 2.0f * w, 2.0f * h);
}

// Shoots at the remaining targets one by one, nearest first. If the current cannon sees none, it
// shoots at another cannon that does, and the switch this causes moves the level there.
Orvo::Routine Level::SuperZubboLevelFinish() {
    Core::InputTouch::SetEnable(false);
    for (Objects::CannonBase* cannon : cannons)
        cannon->SetSuperZubbo();
    // A copy, so a target can be crossed off as shot at or unreachable while it still counts as
    // alive in activeTargets.
    std::vector<Objects::Target*> working = activeTargets;
    while (!working.empty()) {
        co_await Orvo::AwaitRealSeconds(CannonAutoShootDelay);
        // Targets that went meanwhile (a chain reaction, a fall) need no shot.
        std::erase_if(working, [this](Objects::Target* t) {
            return std::find(activeTargets.begin(), activeTargets.end(), t) == activeTargets.end();
        });
        // Fetched anew on each pass, since the current cannon may have changed during the last
        // one.
        Objects::CannonBase* cannon = CurrentCannon();
        Orvo::Camera* camera = LevelCamera();
        if (working.empty() || !cannon || !camera)
            break;
        const Orvo::Vector3 from = cannon->transform().position();
        std::sort(working.begin(), working.end(), [from](Objects::Target* a, Objects::Target* b) {
            return SquaredDistance(a->transform().position(), from) <
                   SquaredDistance(b->transform().position(), from);
        });
        const Orvo::Rect view = CannonView(*cannon);
        // The list is sorted by distance, so the first match is also the nearest target in view.
        auto inView = std::find_if(working.begin(), working.end(), [&view](Objects::Target* t) {
            return Contains(view, t->transform().position());
        });
        Objects::CannonBase* viaCannon = nullptr;
        if (inView == working.end()) {
            // Sorts a copy, because currentCannon is an index into cannons and reordering that
            // list would make it point at a different cannon.
            std::vector<Objects::CannonBase*> byDistance = cannons;
            std::sort(byDistance.begin(), byDistance.end(), [from](auto* a, auto* b) {
                return SquaredDistance(a->transform().position(), from) <
                       SquaredDistance(b->transform().position(), from);
            });
            for (Objects::CannonBase* other : byDistance) {
                if (other == cannon)
                    continue;
                const Orvo::Rect otherView = CannonView(*other);
                if (std::any_of(working.begin(), working.end(), [&otherView](Objects::Target* t) {
                        return Contains(otherView, t->transform().position());
                    })) {
                    viaCannon = other;
                    break;
                }
            }
            // No cannon sees a remaining target: the nearest one is aimed at from here, so the finish ends.
            if (!viaCannon)
                inView = working.begin();
        }
        if (viaCannon) {
            Orvo::Transform* aim = &viaCannon->transform();
            const Orvo::Vector3 screen = camera->WorldToScreenPoint(aim->position());
            cannon->ShootSuperZubbo({screen.x, screen.y}, [aim](Objects::ICannonProjectile* p) {
                if (auto* super = dynamic_cast<SuperZubboProjectile*>(p))
                    super->SetTarget(aim);
            });
            if (cannon->CurrentState() != Objects::CannonBase::State::Shot)
                break; // no path to that cannon: the shots left end the level as usual
            cannonSwitchNoted = false;
            Orvo::Delegate<void()> noteSwitch{[this] {
                cannonSwitchNoted = true;
                Core::InputTouch::SetEnable(false);
            }};
            OnCannonSwitch.Add(noteSwitch);
            // A win stops the switch before OnCannonSwitch is raised, so isWon has to end this
            // wait too.
            while (!cannonSwitchNoted && !isWon)
                co_await Orvo::NextFrame{};
            // The delegate captures this routine's state and is local to this block, so it is
            // removed before the next pass.
            OnCannonSwitch.Remove(noteSwitch);
            continue;
        }
        Objects::Target* target = *inView;
        Orvo::Transform* aim = &target->transform();
        const Orvo::Vector3 screen = camera->WorldToScreenPoint(aim->position());
        // Reset before the shot, so the note left by an earlier one cannot end the wait below.
        shotEndNoted = false;
        cannon->ShootSuperZubbo({screen.x, screen.y}, [aim](Objects::ICannonProjectile* p) {
            if (auto* super = dynamic_cast<SuperZubboProjectile*>(p))
                super->SetTarget(aim);
        });
        if (cannon->CurrentState() != Objects::CannonBase::State::Shot) {
            working.erase(inView); // no path to it: the next one is tried
            continue;
        }
        // Read before the shot lands. A caged target stays in the list, and once its cage is gone
        // the next pass can shoot at it again.
        const bool caged = target->IsInCage();
        if (!caged)
            working.erase(inView);
        Objects::CannonBase::EventShotEnd::Subscribe(onAutoShotEnd);
        while (!shotEndNoted)
            co_await Orvo::NextFrame{};
        Objects::CannonBase::EventShotEnd::Unsubscribe(onAutoShotEnd);
        if (caged)
            while (target->IsInCage() && !isWon)
                co_await Orvo::NextFrame{};
        co_await Orvo::NextFrame{};
    }
    if (Objects::CannonBase* cannon = CurrentCannon())
        cannon->ForbidShoot();
    finishNoted = false;
    EventFinish::Subscribe(onFinishNoted);
    // The level ends by itself (the last target, or the shots running out again). Should neither come,
    // with nothing moving any more, the finish ends it as out of shots rather than wait for ever.
    float stillTime = 0.0f;
    bool finishRaised = false;
    while (!finishNoted) {
        co_await Orvo::NextFrame{};
        // Movement, a losing wait or a win sets stillTime back to 0, so the delay has to pass in
        // one unbroken stretch.
        const bool settled = !isWon && !isLoseWaitRunning && !IsAnyProjectileActive();
        stillTime = settled ? stillTime + Orvo::Time::deltaTime() : 0.0f;
        // The flag keeps the event from being raised again on later frames while the loop still
        // waits for its note.
        if (!finishRaised && stillTime >= RicochetModeLoseDelay) {
            finishRaised = true;
            EventFinish::Register(FinishType::RunOutOfProjectiles);
        }
    }
    EventFinish::Unsubscribe(onFinishNoted);
    autoFinishRoutine = {};
    Core::InputTouch::SetEnable(true);
}

// Registers the fields by name with the type registry; the sound goes through ClipField instead of
// the plain field macro.
void Level::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<Level>("Level");
    b.ORVO_FIELD(Level, objectsRoot)
        .ORVO_FIELD(Level, winEffect)
        .ORVO_FIELD(Level, background)
        .ORVO_FIELD(Level, cameraMovementDuration);
    Core::ClipField(b, "cannonSwitchSound", &Level::cannonSwitchSound);
}

} // namespace Tumblix::Level
