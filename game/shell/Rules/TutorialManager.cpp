/*
 * Runs at most one tutorial at a time and remembers the finished types in the preference store. A
 * start call keeps the target and callback and subscribes to collision starts; the first collision
 * between the target's body and a body tagged Zubbo saves the type, runs the callback and ends the
 * listening. This running state is static, so a new start replaces the target and callback of the
 * one before.
 */
#include "game/shell/Rules/TutorialManager.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Storage/CustomPrefstore.h"

#include <algorithm>

namespace Tumblix {

using Modules::General::CustomPrefstore;

TutorialManager::Data TutorialManager::Load() {
    return CustomPrefstore::GetObjectValue(DataKey, Data{});
}

// Registered by whichever comes first, the start-up or a tutorial started without it, so a reset always
// forgets the subscription together with the handler list it was in.
void TutorialManager::RegisterReset() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        StopTutorial();
        tutorialCannon = nullptr;
    });
}

void TutorialManager::Init() {
    RegisterReset();
    // An empty record is stored just when none exists, so tutorials finished in earlier runs stay
    // finished.
    if (!CustomPrefstore::HasKey(DataKey))
        CustomPrefstore::SetObjectValue(DataKey, Data{}, false);
}

bool TutorialManager::WasTutorialCompleted(TutorialType type) {
    Data data = Load();
    return std::find(data.completedTutorials.begin(), data.completedTutorials.end(), type) !=
           data.completedTutorials.end();
}

bool TutorialManager::TryStartDragTutorial(Level::LevelObject* target,
                                           std::function<void()> onTutorialFinish) {
    if (!target || WasTutorialCompleted(target->TutorialType()))
        return false;
    RegisterReset();
    currentTutorialTarget = Orvo::Ref<Level::LevelObject>(target);
    tutorialFinishCallback = std::move(onTutorialFinish);
    // A start while another tutorial runs swaps the target but must not subscribe again, or one
    // collision could be handled twice.
    if (!listening) {
        listening = true;
        PhysicalSystem::CollisionStarted::Subscribe(&TutorialManager::OnCollisionStarted);
    }
    return true;
}

bool TutorialManager::TryStartAutoaimTutorial(Level::Objects::CannonBase* activeCannon,
                                              Level::LevelObject* target,
                                              std::function<void()> onTutorialFinish) {
    // The cannon is touched only once the drag tutorial has accepted the target, so a finished
    // tutorial leaves its aim alone.
    if (!TryStartDragTutorial(target, std::move(onTutorialFinish)))
        return false;
    tutorialCannon = Orvo::Ref<Level::Objects::CannonBase>(activeCannon);
    if (activeCannon)
        activeCannon->SetHitTarget(target);
    return true;
}

void TutorialManager::StopTutorial() {
    currentTutorialTarget = nullptr;
    tutorialFinishCallback = nullptr;
    if (listening) {
        listening = false;
        PhysicalSystem::CollisionStarted::Unsubscribe(&TutorialManager::OnCollisionStarted);
    }
}

void TutorialManager::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    Level::LevelObject* target = currentTutorialTarget.Get();
    if (!target)
        return;
    PhysicalSystem::PhysicalBody* body = target->PhysicalBody();
    if (!body || !info.pair.IsMember(body))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(body);
    if (!other || !other->HasTag(PhysicalSystem::Tag::Zubbo))
        return;
    Data data = Load();
    data.completedTutorials.push_back(target->TutorialType());
    CustomPrefstore::SetObjectValue(DataKey, data, false);
    if (Level::Objects::CannonBase* cannon = tutorialCannon.Get())
        cannon->SetHitTarget(nullptr);
    // Moved to a local so the function being run stays alive even if it calls StopTutorial, which
    // clears the member.
    std::function<void()> callback = std::move(tutorialFinishCallback);
    if (callback)
        callback();
    StopTutorial();
}

} // namespace Tumblix
