/*
 * Drives the waiting screen through its show and hide fades and checks the image alphas, the input
 * switch and the result handed to the callback. The fixture builds a small scene in which both
 * fades last 0.2 seconds and run linearly; the tests then call Show, advance frames with Step,
 * call Hide with a value and step again. The callback given to Show receives that value as a
 * std::any.
 */
#include "game/shell/Ui/UiWaiting.h"

#include "engine/time/Time.h"
#include "tests/game/runtime/Units/UnitsFixture.h"

#include <optional>
#include <string>

namespace {

using Core::InputTouch;

struct UiWaitingTest : Core::Testing::UnitsFixture {
    Tumblix::Ui::UiWaiting* waiting = nullptr;
    Orvo::UiImage* back = nullptr;
    Orvo::UiImage* icon = nullptr;

    UiWaitingTest() {
        Orvo::SceneObject& object = engine.CreateObject("UiWaiting");
        object.SetActive(false); // authored inactive: created on first show
        object.AddComponent<Orvo::UiCanvas>();
        object.AddComponent<Orvo::UiHitTester>();
        back = &engine.CreateObject("Back", &object.transform()).AddComponent<Orvo::UiImage>();
        back->SetColor({0, 0, 0, 0.6f});
        icon = &engine.CreateObject("Icon", &object.transform()).AddComponent<Orvo::UiImage>();
        waiting = &object.AddComponent<Tumblix::Ui::UiWaiting>();
        waiting->back = *back;
        waiting->icon = *icon;
        auto data = std::make_shared<Core::UiTweenUnitData>();
        data->showDuration = data->hideDuration = 0.2f;
        data->curveShow = data->curveHide = Orvo::Ease::Linear;
        waiting->data = data;
        // Game time stands still here, so the fades the tests expect have to advance without
        // scaled time.
        Orvo::Time::SetTimeScale(0.0f);
    }
};

TEST_F(UiWaitingTest, FadesToTheAuthoredAlphaAndBackHandingOverTheResult) {
    std::optional<std::any> result;
    waiting->Show([&](std::any r) { result = std::move(r); });
    EXPECT_FLOAT_EQ(waiting->backAlpha, 0.6f);
    EXPECT_FLOAT_EQ(back->color().a, 0.0f) << "hidden when created";
    // Five steps of 0.05 make 0.25 seconds, enough to pass the end of the 0.2 second fade.
    Step(0.05, 5);
    EXPECT_FLOAT_EQ(back->color().a, 0.6f);
    EXPECT_FLOAT_EQ(icon->color().a, 1.0f);
    EXPECT_TRUE(InputTouch::Enable());

    waiting->Hide(std::string("Watched"));
    Step(0.05, 5);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(std::any_cast<std::string>(*result), "Watched");
    EXPECT_FLOAT_EQ(back->color().a, 0.0f);
    EXPECT_FLOAT_EQ(icon->color().a, 0.0f);
}

TEST_F(UiWaitingTest, AnAnswerDuringTheShowFadeHidesAtOnceAndTheScreenNeverReportsShown) {
    std::optional<std::any> result;
    waiting->Show([&](std::any r) { result = std::move(r); });
    // One step leaves the show fade unfinished, so Hide interrupts it.
    Step(0.05, 1);
    waiting->Hide(false);
    Step(0.05, 1);
    EXPECT_FALSE(InputTouch::Enable()) << "the stopped show fade does not switch input back on";
    EXPECT_LT(back->color().a, 0.3f) << "fading out from where it was";
    // With the step above, this makes 0.25 seconds since Hide.
    Step(0.05, 4);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(std::any_cast<bool>(*result));
    EXPECT_TRUE(InputTouch::Enable());
    EXPECT_FALSE(waiting->sceneObject().activeSelf());
}

} // namespace
