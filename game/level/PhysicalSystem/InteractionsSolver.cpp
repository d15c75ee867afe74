/*
 * Matches the reports that two touching bodies make separately. The first collision report puts
 * the pair in a set and parks a half-filled record; the partner's report fills in the other half
 * and registers CollisionStarted. Whichever end report comes first removes the pair and registers
 * the finish, so the second finds nothing to do. Triggers carry no contact data, so their first
 * report is enough.
 */
#include "game/level/PhysicalSystem/InteractionsSolver.h"

#include "engine/base/ProcessState.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"

#include <algorithm>

namespace Tumblix::PhysicalSystem {

namespace {

// The contact's own collider belongs to the reporting body, so collidedPart is that body's part,
// not the partner's. It keeps its default when the contact names no collider.
CollisionPair::BodyInfo InfoOf(const CollisionNotifier::CollisionStartInfo& info, float impulse) {
    CollisionPair::BodyInfo result;
    result.normal = info.contact.normal;
    result.impulse = impulse;
    if (Orvo::Collider* own = info.contact.thisCollider)
        result.collidedPart = PhysicalBodyPart::On(own->sceneObject());
    return result;
}

} // namespace

void InteractionsSolver::StartCollision(PhysicalBody& body, const CollisionNotifier::CollisionStartInfo& info,
                                        float impulse) {
    // Hooked up once, on the first call. Both containers go together: a pair left in the set
    // without its record would make the next first report look like a second one.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        collisions.clear();
        delayedEventsInfo.clear();
    });
    InteractionPair key(&body, info.collidedBody);
    if (collisions.insert(key).second) {
        CollisionStartInfo record;
        record.pair = CollisionPair(&body, info.collidedBody);
        record.pair.bodyInfo = InfoOf(info, impulse);
        record.contactPosition = info.contact.point;
        record.velocityMagnitude = info.velocityMagnitude;
        // Starts of bodies that went away without ending their contact can never complete.
        std::erase_if(delayedEventsInfo,
                      [](const CollisionStartInfo& r) { return !r.pair.body || !r.pair.otherBody; });
        delayedEventsInfo.push_back(record);
        return;
    }
    // The partner builds its key with the bodies swapped, so this match relies on pair equality
    // ignoring their order. No record means the start was already completed.
    auto it = std::find_if(delayedEventsInfo.begin(), delayedEventsInfo.end(),
                           [&](const CollisionStartInfo& r) { return r.pair == key; });
    if (it == delayedEventsInfo.end())
        return;
    CollisionStartInfo record = *it;
    delayedEventsInfo.erase(it);
    record.pair.otherBodyInfo = InfoOf(info, impulse);
    CollisionStarted::Register(record);
}

// The end is registered even while the start is still held, so a listener can get a finish for a
// pair whose start it never heard.
void InteractionsSolver::FinishCollision(PhysicalBody& body, Orvo::Ref<PhysicalBody> otherBody) {
    InteractionPair pair(&body, otherBody);
    if (collisions.erase(pair) == 0)
        return;
    // A start still waiting for this pair is stale now: a new contact must not complete it.
    std::erase_if(delayedEventsInfo, [&](const CollisionStartInfo& r) { return r.pair == pair; });
    CollisionFinished::Register(CollisionFinishInfo{pair});
}

void InteractionsSolver::StartTrigger(PhysicalBody& body, Orvo::Ref<PhysicalBody> otherBody) {
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { triggers.clear(); });
    InteractionPair pair(&body, otherBody);
    if (triggers.insert(pair).second)
        TriggerStarted::Register(TriggerInfo{pair});
}

void InteractionsSolver::FinishTrigger(PhysicalBody& body, Orvo::Ref<PhysicalBody> otherBody) {
    InteractionPair pair(&body, otherBody);
    if (triggers.erase(pair) != 0)
        TriggerFinished::Register(TriggerInfo{pair});
}

} // namespace Tumblix::PhysicalSystem
