/*
 * Passes touches on as drag events and, at release, reports an older position from a fixed-length
 * queue. Began fills the queue, each physics step replaces the oldest sample with the latest
 * touch, and Ended hands out the front. Moves go out at once, so the look-back affects just the
 * release.
 */
#include "game/level/Input/CannonInput.h"

#include "engine/time/Time.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Scheduler/Scheduler.h"

#include <cfenv>
#include <cmath>

namespace Tumblix::Level {

PlayerCannonInput::PlayerCannonInput(GameMode mode, Aiming::Type aimingType)
    : returnedAimingTime(mode == GameMode::Ricochet ? ReturnedAimingTimeInRicochet
                                                    : DefaultReturnedAimingTime),
      useTouchOffset(aimingType == Aiming::Type::SL1) {
    Core::InputTouch::OnBegan.Add(onBegan);
    Core::InputTouch::OnMove.Add(onMove);
    Core::InputTouch::OnEnded.Add(onEnded);
    Core::Scheduler::EventFixedUpdate.Add(onFixedUpdate);
}

// The delegates capture this, so one left subscribed would call into a destroyed object.
PlayerCannonInput::~PlayerCannonInput() {
    Core::InputTouch::OnBegan.Remove(onBegan);
    Core::InputTouch::OnMove.Remove(onMove);
    Core::InputTouch::OnEnded.Remove(onEnded);
    Core::Scheduler::EventFixedUpdate.Remove(onFixedUpdate);
}

Orvo::Vector2 PlayerCannonInput::GetCorrectedPosition(Orvo::Vector2 position) const {
    if (!useTouchOffset)
        return position;
    // At 96 dots per inch the shift is 17.28 pixels.
    return {position.x, position.y + TouchOffsetYInInches * screenDpi};
}

int PlayerCannonInput::ReleaseBufferLength(float lag, float physicsStep) {
    // In 32-bit floats, as the step is: 0.15 / 0.02 is 7.5000005 and rounds to 8.
    float quotient = lag / physicsStep;
    // In the default rounding mode 2.5 becomes 2, where std::round would give 3.
    return static_cast<int>(std::nearbyint(quotient));
}

void PlayerCannonInput::Began(Orvo::Vector2 position) {
    previousDragPositions.clear();
    Orvo::Vector2 p = GetCorrectedPosition(position);
    int n = ReleaseBufferLength(returnedAimingTime, static_cast<float>(Orvo::Time::fixedDeltaTime()));
    // Filled with the first touch, so a tap that ends before any physics step still releases
    // there. A lag of 0.1 at a step of 0.02 gives 5 samples.
    previousDragPositions.assign(static_cast<size_t>(std::max(n, 0)), p);
    lastDragPosition = p;
    isAiming = true;
    StartDrag(p);
}

void PlayerCannonInput::FixedUpdate() {
    if (!isAiming || previousDragPositions.empty())
        return;
    // Dropping one before adding one keeps the length fixed. A resting finger keeps adding its
    // position, so the release catches up with it once the queue has turned over.
    previousDragPositions.erase(previousDragPositions.begin());
    previousDragPositions.push_back(lastDragPosition);
}

void PlayerCannonInput::Moved(Orvo::Vector2 position) {
    lastDragPosition = GetCorrectedPosition(position);
    Drag(lastDragPosition);
}

void PlayerCannonInput::Ended(bool success, Orvo::Vector2) {
    isAiming = false;
    // With no samples (a physics step longer than twice the lag) the latest touch stands in; the screen's
    // origin would aim the shot at a corner.
    FinishDrag(success, previousDragPositions.empty() ? lastDragPosition : previousDragPositions.front());
}

} // namespace Tumblix::Level
