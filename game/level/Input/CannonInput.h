#pragma once

#include "engine/base/Delegate.h"
#include "engine/math/Vector2.h"
#include "game/level/Input/Aiming.h"
#include "game/level/Levels/GameMode.h"

#include <vector>

namespace Tumblix {

// The one-finger gesture as three drag events the current cannon hears: start, drag and finish.
class CannonInputBase {
public:
    virtual ~CannonInputBase() = default;

    Orvo::MulticastDelegate<Orvo::Vector2> OnDragStart;
    Orvo::MulticastDelegate<Orvo::Vector2> OnDrag;
    Orvo::MulticastDelegate<bool, Orvo::Vector2> OnDragFinish;

    void StartDrag(Orvo::Vector2 position) { OnDragStart.Invoke(position); }
    void Drag(Orvo::Vector2 position) { OnDrag.Invoke(position); }
    void FinishDrag(bool success, Orvo::Vector2 position) { OnDragFinish.Invoke(success, position); }
};

namespace Level {

// The player's touches for the cannons. In the touch-the-point scheme a touch is moved up so the finger
// does not hide the aim point; the release is taken from where the finger was a moment before it lifted.
// One per started level; destroying it removes its subscriptions to the static touch and step events.
class PlayerCannonInput : public CannonInputBase {
public:
    static constexpr float TouchOffsetYInInches = 0.18f;
    static constexpr float ReturnedAimingTimeInRicochet = 0.15f;
    static constexpr float DefaultReturnedAimingTime = 0.1f;
    // The engine reports no screen density; a desktop screen's. Tests and devices set the real one.
    static inline float screenDpi = 96.0f;

    PlayerCannonInput(GameMode mode, Aiming::Type aimingType);
    ~PlayerCannonInput() override;
    PlayerCannonInput(const PlayerCannonInput&) = delete;
    PlayerCannonInput& operator=(const PlayerCannonInput&) = delete;

    Orvo::Vector2 GetCorrectedPosition(Orvo::Vector2 position) const;
    // How many physics-step samples the release looks back over: the lag over the step, rounded half to even.
    static int ReleaseBufferLength(float returnedAimingTime, float physicsStep);
    const std::vector<Orvo::Vector2>& PreviousDragPositions() const { return previousDragPositions; }

private:
    void Began(Orvo::Vector2 position);
    void Moved(Orvo::Vector2 position);
    void Ended(bool success, Orvo::Vector2 position);
    void FixedUpdate();

    float returnedAimingTime;
    std::vector<Orvo::Vector2> previousDragPositions;
    bool isAiming = false;
    Orvo::Vector2 lastDragPosition;
    bool useTouchOffset;

    Orvo::Delegate<void(Orvo::Vector2)> onBegan{[this](Orvo::Vector2 p) { Began(p); }};
    Orvo::Delegate<void(Orvo::Vector2)> onMove{[this](Orvo::Vector2 p) { Moved(p); }};
    Orvo::Delegate<void(bool, Orvo::Vector2)> onEnded{[this](bool s, Orvo::Vector2 p) { Ended(s, p); }};
    Orvo::Delegate<void()> onFixedUpdate{[this] { FixedUpdate(); }};
};

} // namespace Level

} // namespace Tumblix
