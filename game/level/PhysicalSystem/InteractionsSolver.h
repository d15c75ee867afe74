#pragma once

#include "engine/scene/Ref.h"
#include "game/level/PhysicalSystem/CollisionNotifier.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace Tumblix::PhysicalSystem {

class PhysicalBody;

// Turns the two bodies' reports of one contact into one start and one end per pair. A collision start is
// held until the partner body has reported too, however many steps later, so that it carries both bodies'
// normals and impulses. A held start goes when its pair's contact ends (either body's end report, which a
// body going away also gives) or when one of its bodies is destroyed. Only PhysicalBody calls in. State lives
// for the process. Main thread only.
class InteractionsSolver {
public:
    static void StartCollision(PhysicalBody& body, const CollisionNotifier::CollisionStartInfo& info,
                               float impulse);
    static void FinishCollision(PhysicalBody& body, Orvo::Ref<PhysicalBody> otherBody);
    static void StartTrigger(PhysicalBody& body, Orvo::Ref<PhysicalBody> otherBody);
    static void FinishTrigger(PhysicalBody& body, Orvo::Ref<PhysicalBody> otherBody);

    static bool IsColliding(const InteractionPair& pair) { return collisions.count(pair) != 0; }
    static bool IsOverlapping(const InteractionPair& pair) { return triggers.count(pair) != 0; }
    static std::size_t PendingCount() { return delayedEventsInfo.size(); }

private:
    static inline std::unordered_set<InteractionPair, InteractionPair::Hasher> collisions;
    static inline std::unordered_set<InteractionPair, InteractionPair::Hasher> triggers;
    static inline std::vector<CollisionStartInfo> delayedEventsInfo;
};

} // namespace Tumblix::PhysicalSystem
