/*
 * Checks how UiTweensUnit ties its show and hide animations to the life of a unit. Show and Hide
 * ask the subclass to play a tween with the duration and curve from the shared data, and the
 * completion passed along ends in Showed or Hided. The recording subclass keeps that completion,
 * so a test can look at the time in between.
 */
#include "game/runtime/Units/UiTweensUnit.h"

#include "tests/game/runtime/Units/UnitsFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Core::InputTouch;

// Records the animations it is asked for and ends them when the test says so.
struct RecordingTweensUnit : Core::UiTweensUnit<int> {
    std::vector<std::string> calls;
    std::function<void()> pending;
    void PlayShowTween(float duration, Orvo::Ease curve, std::function<void()> onComplete) override {
        // to_string prints six decimals and the curve goes in as its enum number, so 0.25 with
        // OutQuad is recorded as "show 0.250000 6".
        calls.push_back("show " + std::to_string(duration) + " " + std::to_string(static_cast<int>(curve)));
        pending = std::move(onComplete);
    }
    void PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                       int result) override {
        calls.push_back("hide " + std::to_string(duration) + " " + std::to_string(static_cast<int>(curve)) +
                        " " + std::to_string(result));
        pending = std::move(onComplete);
    }
    // Empties pending before running the completion, so an animation started from inside it can
    // store its own. Call it only while an animation is pending; an empty std::function throws.
    void Finish() { std::exchange(pending, nullptr)(); }
};

struct UiTweensUnitTest : Core::Testing::UnitsFixture {
    RecordingTweensUnit& unit = MakeUnit<RecordingTweensUnit>("Tweened");
    UiTweensUnitTest() {
        auto data = std::make_shared<Core::UiTweenUnitData>();
        data->showDuration = 0.25f;
        data->curveShow = Orvo::Ease::OutQuad;
        data->hideDuration = 0.5f;
        data->curveHide = Orvo::Ease::InQuad;
        unit.data = data;
    }
};

TEST_F(UiTweensUnitTest, AnimationsUseTheSharedDataAndEndInShowedAndHided) {
    std::vector<int> results;
    unit.Show([&](int r) { results.push_back(r); });
    ASSERT_EQ(unit.calls, (std::vector<std::string>{"show 0.250000 6"}));
    EXPECT_FALSE(InputTouch::Enable());
    unit.Finish();
    EXPECT_TRUE(InputTouch::Enable()) << "Showed when the show animation ends";

    unit.Hide(7);
    EXPECT_EQ(unit.calls.back(), "hide 0.500000 5 7");
    EXPECT_FALSE(InputTouch::Enable());
    EXPECT_TRUE(results.empty());
    unit.Finish();
    EXPECT_EQ(results, std::vector<int>{7}) << "Hided with the result given to Hide";
    EXPECT_FALSE(unit.sceneObject().activeSelf());
}

TEST_F(UiTweensUnitTest, ACompletionAfterTheUnitIsDestroyedDoesNothing) {
    unit.Show([](int) {});
    // A copy of the completion outlives the unit, as a tween still running would.
    auto pending = unit.pending;
    Orvo::DestroyImmediate(unit.sceneObject());
    pending();
    // Still blocked from Show: the late completion did not get as far as Showed.
    EXPECT_FALSE(InputTouch::Enable());
}

} // namespace
