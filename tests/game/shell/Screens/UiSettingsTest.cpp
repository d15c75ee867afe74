/*
 * Tests the settings screen against the services behind its switches: sound, music, vibration and
 * notifications. The tests click a row and compare three things, namely the stored value, the ON
 * or OFF caption and the analytics event. Other tests cover the consent button, which depends on a
 * hook and on the network, and the ways to close the screen. The fixture counts the completed
 * hides and destroys the screen after each test.
 */
#include "game/shell/Screens/UiSettings.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/shell/Rules/Notifications.h"
#include "tests/game/shell/Screens/ScreensFixture.h"

#include <functional>
#include <vector>

namespace {

using Modules::General::NxVibrationManager;
using Tumblix::Notifications;
using Tumblix::UiSettings;

struct UiSettingsTest : Tumblix::Testing::ScreensFixture {
    // Counts runs of the hide callback, across several shows within one test.
    int hidden = 0;
    ~UiSettingsTest() override { UiSettings::Protoform.DestroyInstance(); }

    UiSettings& Shown() {
        UiSettings* screen = UiSettings::Protoform.Instance();
        EXPECT_NE(screen, nullptr) << "the template \"UiSettings\" loads";
        screen->Show([this](UiSettings::HideResult) { ++hidden; });
        Step();
        return *screen;
    }
    // Returns the caption the player sees, not the stored setting, so the two can be checked
    // against each other.
    std::string Switch(UiSettings& s, const char* row) {
        return Text(s.sceneObject(), std::string("Safe/Panel/") + row + "/Switch/Caption");
    }
    static Core::AudioManager& Audio() { return *Core::AudioManager::Instance(); }
};

TEST_F(UiSettingsTest, EachSwitchStoresItsSettingShowsItAndSendsOneEvent) {
    // The analytics name may differ from the row's: Vibration is sent as "taptic". `value` is a
    // function so that the setting is read afresh after each click.
    struct Case {
        const char* row;
        const char* analytics;
        std::function<bool()> value;
    };
    const Case cases[] = {{"Sound", "sound", [] { return Audio().IsSoundEnable(); }},
                          {"Music", "music", [] { return Audio().IsMusicEnable(); }},
                          {"Vibration", "taptic", [] { return NxVibrationManager::IsVibrationEnabled(); }},
                          {"Notifications", "notifications", [] { return Notifications::Enabled(); }}};
    UiSettings& screen = Shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The clicks below assume the switch starts on; from off, each expectation would be
        // reversed.
        ASSERT_TRUE(c.value()) << "on by default";
        EXPECT_EQ(Switch(screen, c.row), "ON");
        // Drops the events of the show and of the previous row's second click, so that exactly one
        // event belongs to the click that follows.
        firebase->events.clear();
        Click(screen.sceneObject(), std::string("Safe/Panel/") + c.row + "/Switch");
        EXPECT_FALSE(c.value());
        EXPECT_EQ(Switch(screen, c.row), "OFF");
        ASSERT_EQ(firebase->events.size(), 1u);
        EXPECT_EQ(firebase->events[0].name, "settings_switch");
        EXPECT_NE(Describe(firebase->events[0]).find(std::string("settings=\"") + c.analytics + "\""),
                  std::string::npos)
            << Describe(firebase->events[0]);
        EXPECT_NE(Describe(firebase->events[0]).find("settings_type=\"off\""), std::string::npos)
            << Describe(firebase->events[0]);
        // The second click checks the way back and leaves the setting on again.
        Click(screen.sceneObject(), std::string("Safe/Panel/") + c.row + "/Switch");
        EXPECT_TRUE(c.value());
        EXPECT_EQ(Switch(screen, c.row), "ON");
    }
}

TEST_F(UiSettingsTest, TheSwitchesShowValuesChangedElsewhere) {
    // Set before the first show, so the captions must come from the services and not from defaults
    // in the template.
    Audio().SetMusicEnable(false);
    NxVibrationManager::SetIsVibrationEnabled(false);
    UiSettings& screen = Shown();
    EXPECT_EQ(Switch(screen, "Sound"), "ON");
    EXPECT_EQ(Switch(screen, "Music"), "OFF");
    EXPECT_EQ(Switch(screen, "Vibration"), "OFF");
    EXPECT_EQ(Switch(screen, "Notifications"), "ON");
    screen.Hide(UiSettings::HideResult::Close);
    // Changed while the screen is hidden; the same instance has to pick it up on the next show.
    Notifications::SetEnabled(false);
    Shown();
    EXPECT_EQ(Switch(screen, "Notifications"), "OFF") << "shown again, the screen reads the settings again";
}

TEST_F(UiSettingsTest, TheConsentButtonOpensTheWindowWithTouchOffUntilItCloses) {
    std::function<void(bool)> pending;
    // Set before the show, because the button's visibility is checked right after it.
    Tumblix::MenuScreenHooks::Current().isCmpAvailableForUser = [] { return true; };
    Tumblix::MenuScreenHooks::Current().showCmpWindowFromSettings = [&](std::function<void(bool)> done) {
        // Keeps the callback instead of answering, which holds the window open as long as the test
        // needs.
        pending = std::move(done);
    };
    UiSettings& screen = Shown();
    ASSERT_TRUE(Object(screen.sceneObject(), "Safe/Panel/Privacy")->activeSelf());

    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::NotReachable);
    Click(screen.sceneObject(), "Safe/Panel/Privacy");
    EXPECT_EQ(infos, std::vector<std::string>{"NoInternet"});
    EXPECT_FALSE(pending) << "no window without a network";

    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Touch must come back whichever answer the player gives.
    for (bool accepted : {true, false}) {
        Click(screen.sceneObject(), "Safe/Panel/Privacy");
        ASSERT_TRUE(pending);
        EXPECT_FALSE(Core::InputTouch::Enable());
        // Empties `pending` before the call, so the ASSERT in the next round proves that the click
        // asked for a new window.
        std::exchange(pending, nullptr)(accepted);
        EXPECT_TRUE(Core::InputTouch::Enable()) << "accepted: " << accepted;
    }
    // The consent window opens on top of the settings and must not close them.
    EXPECT_EQ(hidden, 0);
}

// No hook is set here, so the button follows the fixture's default answer.
TEST_F(UiSettingsTest, NoConsentButtonWhereTheRegionHasNoConsentWindow) {
    UiSettings& screen = Shown();
    EXPECT_FALSE(Object(screen.sceneObject(), "Safe/Panel/Privacy")->activeSelf());
}

TEST_F(UiSettingsTest, TheBackKeyAndTheCloseButtonInOneFrameCloseOnce) {
    UiSettings& screen = Shown();
    input.PushKey(Orvo::KeyId::Escape, true);
    Step(); // the back key hides the screen during this frame
    // The screen is already on its way out, so this click must not run the callback a second time.
    Click(screen.sceneObject(), "Safe/Panel/Close");
    input.PushKey(Orvo::KeyId::Escape, false);
    Step();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(screen.sceneObject().activeSelf());
    // The block on a second close lasts for one show: after the next one the button closes again,
    // which makes two.
    Shown();
    Click(screen.sceneObject(), "Safe/Panel/Close");
    EXPECT_EQ(hidden, 2);
}

} // namespace
