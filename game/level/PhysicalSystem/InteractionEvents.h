#pragma once

#include "engine/math/Vector3.h"
#include "game/level/PhysicalSystem/InteractionPair.h"
#include "game/runtime/Events/GlobalEvent.h"

namespace Tumblix::PhysicalSystem {

// A contact of two bodies that both have reported: each side's normal, impulse estimate and part; the
// speed and the point come from the first report.
class CollisionStartInfo {
public:
    CollisionPair pair;
    float velocityMagnitude = 0.0f;
    Orvo::Vector3 contactPosition;
};

struct CollisionFinishInfo {
    InteractionPair pair;
};

struct TriggerInfo {
    InteractionPair pair;
};

// The four contact events, raised once per pair of bodies and delivered at late update, with the other
// global events.
struct CollisionStarted : Core::GlobalEvent<CollisionStarted, CollisionStartInfo> {};
struct CollisionFinished : Core::GlobalEvent<CollisionFinished, CollisionFinishInfo> {};
struct TriggerStarted : Core::GlobalEvent<TriggerStarted, TriggerInfo> {};
struct TriggerFinished : Core::GlobalEvent<TriggerFinished, TriggerInfo> {};

} // namespace Tumblix::PhysicalSystem
