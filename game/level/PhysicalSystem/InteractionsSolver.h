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
// held until the partner body has reported too, so that it carries both bodies' normals and impulses; a
// record whose partner does not report within the same physics step is dropped at the step's end (the
// contact still ends normally). Only PhysicalBody calls in. State lives for the process. Main thread only.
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
    // What the end of a physics step does: starts still waiting for their partner are given up.
    static void DropPendingCollisions();
    // Tests only: forget every pair and record.
    static void ResetForTests();

private:
    static void ArmPendingDrop(PhysicalBody& reporter);

    static inline std::unordered_set<InteractionPair, InteractionPair::Hasher> collisions;
    static inline std::unordered_set<InteractionPair, InteractionPair::Hasher> triggers;
    static inline std::vector<CollisionStartInfo> delayedEventsInfo;
};

} // namespace Tumblix::PhysicalSystem
