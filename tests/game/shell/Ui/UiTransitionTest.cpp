/*
 * Steps the screen fades frame by frame and checks the image's alpha, the object's active state
 * and the global input switch along the way. Each fade is a coroutine, which Run hands to the
 * scheduler with a flag that is set once the fade has ended.
 */
#include "game/shell/Ui/UiTransition.h"

#include "engine/time/Time.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "tests/game/runtime/Units/UnitsFixture.h"

namespace {

using Core::InputTouch;

struct UiTransitionTest : Core::Testing::UnitsFixture {
    Orvo::SceneObject& object = engine.CreateObject("Transition");
    Orvo::UiImage& image = engine.CreateObject("Fade", &object.transform()).AddComponent<Orvo::UiImage>();
    Tumblix::UiTransition& transition = object.AddComponent<Tumblix::UiTransition>();
    bool done = false;

    UiTransitionTest() {
        transition.fadeImage = image;
        transition.fadeOutDuration = 0.2f;
        transition.fadeInDuration = 0.3f;
        transition.fadeOutColorChangeEase = transition.fadeInColorChangeEase = Orvo::Ease::Linear;
        // Starting hidden makes FadeOut responsible for showing the object itself.
        object.SetActive(false);
        Orvo::Time::SetTimeScale(0.0f); // the fades run on unscaled time
    }
    void Run(Orvo::Routine routine) {
        done = false;
        // The routine and the flag are passed as parameters because a coroutine keeps its
        // parameters in its own frame. Captures would live in the temporary lambda, which is gone
        // at the end of this statement while the coroutine is still suspended.
        Core::Scheduler::Run([](Orvo::Routine inner, bool* flag) -> Orvo::Routine {
            co_await std::move(inner);
            *flag = true;
        }(std::move(routine), &done));
    }
};

TEST_F(UiTransitionTest, FadeOutCoversTheScreenWithInputOffUntilItEnds) {
    Run(transition.FadeOut());
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FALSE(InputTouch::Enable());
    EXPECT_FLOAT_EQ(image.color().a, 0.0f);
    Step(0.05, 2);
    EXPECT_FALSE(done);
    // Half of the 0.2 s fade has run, so the alpha should be about 0.5. The wide tolerance leaves
    // room for a frame's difference in when the fade starts counting.
    EXPECT_NEAR(image.color().a, 0.5f, 0.3f);
    Step(0.05, 4);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(image.color().a, 1.0f);
    EXPECT_TRUE(InputTouch::Enable());
}

TEST_F(UiTransitionTest, FadeInUncoversTheScreenAndHidesTheObject) {
    object.SetActive(true);
    Run(transition.FadeIn());
    EXPECT_FALSE(InputTouch::Enable());
    // Four steps make 0.2 s of the 0.3 s fade, and the next four take it to 0.4 s, past the end.
    Step(0.05, 4);
    EXPECT_FALSE(done);
    EXPECT_TRUE(object.activeSelf());
    Step(0.05, 4);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(image.color().a, 0.0f);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_TRUE(InputTouch::Enable());
}

} // namespace
