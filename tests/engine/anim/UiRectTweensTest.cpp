/*
 * Runs the UiRect tween helpers on a parent and child rect through whole engine steps, with the
 * game time scale at 0 for the first half.
 */
#include "engine/anim/UiRectTweens.h"

#include "engine/anim/TweenManager.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct UiRectTweensTest : UiFixture {
    // The tweens run in a shared manager that outlives the test, so they are ended here before
    // they can touch rects of a finished test.
    ~UiRectTweensTest() override { TweenManager::DefaultWithoutRunner().KillAll(); }
};

TEST_F(UiRectTweensTest, AxesTweenSeparatelyAndSurviveParentResizes) {
    UiRect& parent = MakeRect("Parent", nullptr, {}, {400, 400});
    UiRect& gem = MakeRect("Gem", &parent.transform(), {0, 0});
    TweenAnchorPosX(gem, 100, 1.0f).SetEase(Ease::Linear).SetUnscaled(true);
    TweenAnchorPosY(gem, -40, 1.0f).SetEase(Ease::InQuad).SetUnscaled(true);
    Time::SetTimeScale(0.0f);
    Step(0.25, 2);
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(gem.anchoredPosition().x, 50.0f, 1e-3f);
    // InQuad squares the progress: half-way gives 0.25 of -40, which is -10, while the linear x is
    // already at 50.
    EXPECT_NEAR(gem.anchoredPosition().y, -10.0f, 1e-3f);
    // Resizing the parent mid-tween must not shift the targets, since the tweens work on the
    // anchored position.
    parent.SetSizeDelta({800, 200});
    Step(0.25, 2);
    EXPECT_EQ(gem.anchoredPosition(), Vector2(100, -40));
    TweenSizeDelta(gem, {10, 20}, 0.5f);
    Step(0.25, 3);
    EXPECT_EQ(gem.sizeDelta(), Vector2(10, 20));
}

} // namespace
