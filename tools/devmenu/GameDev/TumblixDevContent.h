#pragma once

#include "game/level/Dev/TumblixDevContent.h"
#include "tools/devmenu/DevMenu/DevWidgets.h"

#include <memory>

namespace Tumblix::GameDev {

// The game's page of the developer menu. It derives the event holder the level already hears, so
// `TumblixDevContent::EventHud` names the same event on both sides; most controls only raise those events.
class TumblixDevContent : public Modules::DevMenu::BaseDevContent, public Tumblix::TumblixDevContent {
public:
    static constexpr int AddedZubbos = 100;
    static constexpr const char* ResetCaption = "RESET";
    // Wiping every stored setting cannot be undone, so the button asks once more before it does.
    static constexpr const char* ResetConfirmCaption = "CONFIRM";

    TumblixDevContent();
    ~TumblixDevContent() override;

    static void ModesUnlocked();
    // Deletes every stored setting, then quits.
    static void ResetPrefs();
    static void RegisterLocalNotification() {}
    // The gems become exactly `count`: spent or earned as the developer menu's own.
    static void SetGemsCount(int count);

    // The reset button: the first press arms it, the second resets; closing the menu disarms it.
    void OnResetPressed();
    bool IsResetArmed() const { return resetArmed; }
    void DevCanvas_OnDevContentEnable(bool isShowing) override;

private:
    void SetResetCaption(const char* caption);
    std::weak_ptr<Modules::DevMenu::ButtonWidget> resetButton;
    bool resetArmed = false;
};

// The shell's screens and rule classes answer some of the page's events in development builds only; called
// once when the page is first made.
void ListenForPageEvents();

} // namespace Tumblix::GameDev
