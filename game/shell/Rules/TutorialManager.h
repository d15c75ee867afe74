#pragma once

#include "engine/json/Json.h"
#include "engine/scene/Ref.h"
#include "game/level/Levels/TutorialType.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/LevelObject.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"

#include <functional>
#include <vector>

namespace Tumblix {

// Which tutorials the player has finished; a running tutorial finishes when the hero touches its target.
// Starts itself when the application loads. Main thread only.
class TutorialManager {
public:
    static constexpr const char* DataKey = "TutorialManagerData";

    struct Data {
        std::vector<TutorialType> completedTutorials;
        ORVO_JSON_FIELDS(Data, completedTutorials)
    };

    static void Init();
    static bool WasTutorialCompleted(TutorialType type);
    // False when the target's tutorial is done; else listens for the hero touching the target.
    static bool TryStartDragTutorial(Level::LevelObject* target, std::function<void()> onTutorialFinish);
    // The same, and the cannon aims at the target by itself.
    static bool TryStartAutoaimTutorial(Level::Objects::CannonBase* activeCannon, Level::LevelObject* target,
                                        std::function<void()> onTutorialFinish);
    static void StopTutorial();

private:
    static void RegisterReset();
    static Data Load();
    static void OnCollisionStarted(PhysicalSystem::CollisionStartInfo info);
    static inline Orvo::Ref<Level::LevelObject> currentTutorialTarget;
    static inline std::function<void()> tutorialFinishCallback;
    static inline Orvo::Ref<Level::Objects::CannonBase> tutorialCannon;
    static inline bool listening = false;
};

} // namespace Tumblix
