/*
 * Checks how the gems label follows the player's balance, holds it back while gems fly to the
 * icon, and switches its button with the callback. The fixture builds the label by hand out of a
 * canvas and six children, and activates it only once its references are set. Balance changes go
 * through Player::AddGems, and flights start either directly or through the two reward popups'
 * events. Stepping the engine then decides how many gems have set off and landed.
 */
#include "game/shell/Screens/GemsLabel.h"

#include "engine/ui/UiCanvas.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Screens/DailyRewardScreens.h"
#include "tests/game/shell/ShellFixture.h"

#include <functional>
#include <string>

namespace {

using Tumblix::GemsLabel;
using Tumblix::Player;
using Source = Tumblix::GameAnalytics::GemsEarningSource;

struct GemsLabelTest : Tumblix::Testing::ShellFixture {
    GemsLabel* label = nullptr;
    Orvo::UiLabel* text = nullptr;
    Orvo::UiButton* button = nullptr;
    Orvo::SceneObject* mark = nullptr;
    Orvo::SceneObject* postfix = nullptr;

    GemsLabelTest() {
        Player::Gems();
        Orvo::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Orvo::UiCanvas>();
        Orvo::SceneObject& object = engine.CreateObject("Gems", &canvas.transform());
        // Inactive while it is put together, so the label is first enabled at the SetActive(true)
        // below, when its references are in place. Enabled earlier, it would run without its text
        // and button.
        object.SetActive(false);
        object.AddComponent<Orvo::UiRect>();
        auto child = [&](const char* name) -> Orvo::SceneObject& {
            Orvo::SceneObject& o = engine.CreateObject(name, &object.transform());
            o.AddComponent<Orvo::UiRect>();
            return o;
        };
        text = &child("Text").AddComponent<Orvo::UiLabel>();
        Orvo::SceneObject& icon = child("Icon");
        icon.GetComponent<Orvo::UiRect>()->SetAnchoredPosition({200, 100});
        Orvo::SceneObject& buttonObject = child("Button");
        button = &buttonObject.AddComponent<Orvo::UiButton>();
        mark = &child("Mark");
        postfix = &child("Postfix");
        Orvo::SceneObject& gem = child("FlyingGem");
        // The template stays inactive; what is seen flying are the copies made from it.
        gem.SetActive(false);

        label = &object.AddComponent<GemsLabel>();
        label->gemsLabel = Orvo::Ref<Orvo::UiLabel>(text);
        label->gemsIcon = Orvo::Ref<Orvo::UiRect>(icon.GetComponent<Orvo::UiRect>());
        label->button = Orvo::Ref<Orvo::UiButton>(button);
        label->buttonMark = Orvo::Ref<Orvo::SceneObject>(mark);
        label->postfix = Orvo::Ref<Orvo::SceneObject>(postfix);
        label->flyingGemProtoform = Orvo::Ref<Orvo::UiRect>(gem.GetComponent<Orvo::UiRect>());
        // Three gems set off 0.1 s apart and fly for 0.3 s, so a flight is over in well under a
        // second. Tests that need gems in the air for longer raise flyDuration.
        label->flyGemsCount = 3;
        label->delayBetweenGems = 0.1f;
        label->flyDuration = 0.3f;
        label->panelPunchScale = {0.2f, 0.2f, 0.2f};
        label->panelPunchDuration = 0.2f;
        object.SetActive(true);
        Step();
    }
    // Flying gems are added as children of the label, next to the six made in the constructor:
    // Text, Icon, Button, Mark, Postfix and FlyingGem. Adding a child there means changing the 6
    // here.
    int FlyingGems() const { return label->transform().childCount() - 6; }
};

TEST_F(GemsLabelTest, FollowsTheBalanceWhileEnabled) {
    EXPECT_EQ(text->text(), "20");
    Player::AddGems(5, Source::Level, Tumblix::GameMode::Classic, 0);
    Step();
    EXPECT_EQ(text->text(), "25");
    label->sceneObject().SetActive(false);
    Player::AddGems(5, Source::Level, Tumblix::GameMode::Classic, 0);
    Step();
    // The disabled label missed the second change and still shows 25, although the balance is 30.
    EXPECT_EQ(text->text(), "25");
    label->sceneObject().SetActive(true);
    // No frame is stepped in between, so the text has to be set by the enabling itself.
    EXPECT_EQ(text->text(), "30") << "set again when enabled";
}

TEST_F(GemsLabelTest, TheBalanceWaitsForTheLastFlyingGemToLand) {
    // A flight longer than the launches together keeps all three gems in the air at once, so they
    // can be counted before the first one lands.
    label->flyDuration = 1.0f;
    label->StartFlyAnimation({0, 0});
    Player::AddGems(10, Source::DailyReward, Tumblix::GameMode::None, 0);
    Step(0.05, 1);
    EXPECT_EQ(text->text(), "20") << "held while gems fly";
    EXPECT_EQ(FlyingGems(), 1) << "one gem per delay";
    // With the step before, 0.4 s have passed: all three gems have set off, and none has flown its
    // full second.
    Step(0.05, 7); // the last spawn is done: following the balance again
    EXPECT_EQ(FlyingGems(), 3);
    Player::AddGems(1, Source::DailyReward, Tumblix::GameMode::None, 0);
    Step(0.05, 1);
    // The 10 held back and the 1 just added show together: 20 + 10 + 1.
    EXPECT_EQ(text->text(), "31");
    Step(0.05, 40);
    EXPECT_EQ(FlyingGems(), 0) << "every gem is gone once landed";
    EXPECT_EQ(text->text(), "31");
    EXPECT_EQ(label->transform().localScale(), (Orvo::Vector3{1, 1, 1})) << "the punch ends at rest";
}

TEST_F(GemsLabelTest, GemsWonInARewardPopupFlyToTheLabelWhichEndsAtTheStoredTotal) {
    struct Case {
        const char* popup;
        std::function<void(Orvo::Vector2)> claim;
    } const cases[] = {
        {"UiGemsReward", [](Orvo::Vector2 at) { Tumblix::UiGemsReward::EventGemsAdded::Register(at); }},
        {"UiDailyReward", [](Orvo::Vector2 at) { Tumblix::UiDailyReward::EventGemsAdded::Register(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        const std::string before = text->text();
        // The popup says where the gems were won as it closes; its caller grants them.
        c.claim({0, 0});
        // The grant comes after the event, when the label has already stopped following. In the
        // other order the new total could show before a gem has left.
        Player::AddGems(10, Source::DailyReward, Tumblix::GameMode::None, 0);
        Step(0.05, 1);
        EXPECT_EQ(FlyingGems(), 1) << "gems fly";
        EXPECT_EQ(text->text(), before) << "held while they fly";
        Step(0.05, 60);
        EXPECT_EQ(FlyingGems(), 0);
        EXPECT_EQ(text->text(), std::to_string(Player::Gems()));
    }
    // The event is sent while the label is off and looked for after it is on again, so a flight
    // that merely started late would be caught too.
    label->sceneObject().SetActive(false);
    cases[0].claim({0, 0});
    Step(0.05, 1);
    label->sceneObject().SetActive(true);
    Step(0.05, 1);
    EXPECT_EQ(FlyingGems(), 0) << "a disabled label does not hear the popups";
}

TEST_F(GemsLabelTest, OverlappingFlightsLeaveOneSubscription) {
    label->StartFlyAnimation({0, 0});
    // The second flight starts before the first has launched its gems. Both end by following the
    // balance again, and that must not add a second handler.
    label->StartFlyAnimation({1, 1});
    Step(0.05, 30);
    EXPECT_EQ(Player::EventChangeGems::Instance().HandlerCount(), 1u);
    // With a count of zero there is no last gem to wait for, so the label must not stay held: 20 +
    // 2 shows after one frame.
    label->flyGemsCount = 0;
    label->StartFlyAnimation({0, 0});
    Player::AddGems(2, Source::DailyReward, Tumblix::GameMode::None, 0);
    Step();
    EXPECT_EQ(text->text(), "22") << "no gems to fly: the label follows again at once";
}

TEST_F(GemsLabelTest, TheButtonIsLiveExactlyWithACallback) {
    int clicks = 0;
    label->SetClickCallback([&] { ++clicks; });
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(postfix->activeSelf());
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    label->SetClickCallback(nullptr);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(postfix->activeSelf());
    // Invoke fires the event directly instead of tapping the button, so this shows that the old
    // callback is gone, not just that the button is off.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

} // namespace
