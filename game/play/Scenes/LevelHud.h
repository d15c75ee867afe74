#pragma once

#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/Marker.h"
#include "game/play/Hud/UiLastChanceProjectilesAdding.h"
#include "game/play/Hud/UiLevel.h"
#include "game/play/Tutorial/AutoaimTutorialUi.h"
#include "game/runtime/Units/ShownUnits.h"

#include <any>
#include <functional>

namespace Tumblix {

// What the level scenes ask of the level HUD, its shot-adding popup and the tutorial overlay, in one place;
// a screen whose template is missing is skipped (the flows go on without it).
struct LevelHud {
    using EventPause = UiLevel::EventPause;

    static void Show() {
        if (UiLevel* hud = UiLevel::Protoform.Instance()) {
            // The HUD lies under every popup of the level: the popup over it answers the back key.
            Core::ShownUnits::SetStepsAsideWhenCovered(*hud, true);
            hud->Show(nullptr);
        }
    }
    static void Close() {
        if (UiLevel::Protoform.HasInstance())
            if (UiLevel* hud = UiLevel::Protoform.Instance())
                hud->Close();
    }
    static void AddProjectiles(int count) {
        if (UiLevel* hud = UiLevel::Protoform.Instance())
            hud->AddProjectiles(count);
    }
    static void StartAnimatedProjectilesAdding() {
        if (UiLevel* hud = UiLevel::Protoform.Instance())
            hud->StartAnimatedProjectilesAdding();
    }
    static void FinishAnimatedProjectilesAdding() {
        if (UiLevel* hud = UiLevel::Protoform.Instance())
            hud->FinishAnimatedProjectilesAdding();
    }
    static void SetTrajectoryVisible(bool value) {
        if (UiLevel* hud = UiLevel::Protoform.Instance()) {
            if (value)
                hud->EnableTrajectory();
            else
                hud->DisableTrajectory();
        }
    }
    // `count` shot icons fly in, `onIconLanded` for each, then `onHided`.
    static void ShowLastChanceAdding(int count, std::function<void()> onIconLanded,
                                     std::function<void()> onHided) {
        if (auto* popup = UiLastChanceProjectilesAdding::Protoform.Instance()) {
            popup->Show(
                [onHided](std::any) {
                    if (onHided)
                        onHided();
                },
                std::move(onIconLanded), count);
            return;
        }
        for (int i = 0; i < count; ++i)
            if (onIconLanded)
                onIconLanded();
        if (onHided)
            onHided();
    }
    static bool ShowAutoaimTutorial(Level::Objects::CannonBase* cannon, Level::Objects::Marker* marker) {
        AutoaimTutorialUi* overlay = AutoaimTutorialUi::Protoform.Instance();
        if (!overlay)
            return false;
        Core::ShownUnits::SetStepsAsideWhenCovered(*overlay, true);
        overlay->Show(cannon, marker, nullptr);
        return true;
    }
    static void HideAutoaimTutorial() {
        if (AutoaimTutorialUi::Protoform.HasInstance())
            if (AutoaimTutorialUi* overlay = AutoaimTutorialUi::Protoform.Instance())
                overlay->Hide(std::any{});
    }
};

} // namespace Tumblix
