#include "game/runtime/Announcers/AnnouncerPlayer.h"

#include "engine/base/Log.h"
#include "engine/math/Maths.h"
#include "framework/core/Extensions/ArrayExtension.h"
#include "game/runtime/Announcers/Announcer.h"

#include <algorithm>

namespace Core {

void AnnouncerPlayer::Awake() {
    unUsedSprites = spriteList;
    gameCamera = Orvo::Ref<Orvo::Camera>(Orvo::Camera::main());
}

void AnnouncerPlayer::Play(float delay, Orvo::Vector2 position, bool shouldCorrectFinishPosition) {
    Orvo::Vector2 start = hasPoints ? startPoint : position;
    Orvo::Vector2 finish = hasPoints ? finishPoint : position + finishPositionOffset;
    if (!gameCamera)
        gameCamera = Orvo::Ref<Orvo::Camera>(Orvo::Camera::main());
    if (Orvo::Camera* camera = gameCamera.Get()) {
        Orvo::Vector3 viewport = camera->WorldToViewportPoint({finish.x, finish.y, 0.0f});
        if (shouldCorrectFinishPosition) {
            // Maths's clamp: an authored box with min above max still gives a point, never undefined.
            Orvo::Vector3 clamped(Orvo::Maths::Clamp(viewport.x, xMin, xMax),
                                  Orvo::Maths::Clamp(viewport.y, yMin, yMax), -camera->position().z);
            Orvo::Vector3 world = camera->ViewportToWorldPoint(clamped);
            finish = {world.x, world.y};
        } else if (viewport.x < xMin || viewport.x > xMax || viewport.y < yMin || viewport.y > yMax) {
            return;
        }
    } else {
        Orvo::Log::Warning("announcers: no main camera, the finish point is not kept on screen");
    }
    startPosition = start;
    finishPosition = finish;
    StartRoutine(Show(delay));
}

Orvo::Routine AnnouncerPlayer::Show(float delay) {
    IsShowing = true;
    co_await Orvo::AwaitSeconds(delay);
    if (unUsedSprites.empty())
        unUsedSprites = spriteList;
    sprite = ArrayExtension::RandomObject(unUsedSprites);
    if (auto it = std::find(unUsedSprites.begin(), unUsedSprites.end(), sprite); it != unUsedSprites.end())
        unUsedSprites.erase(it);
    Announcer::Play(sprite, material, sortingLayer, angle, startPosition, finishPosition,
                    moveCurve ? &*moveCurve : nullptr, scaleCurve ? &*scaleCurve : nullptr,
                    alphaCurve ? &*alphaCurve : nullptr, lifeTime, announcerFinishEffect.Get());
    co_await Orvo::AwaitSeconds(lifeTime);
    IsShowing = false;
}

} // namespace Core
