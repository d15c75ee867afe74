/*
 * Checks the scale-in animation of a badge, started either by enabling the object or by calling
 * Play. Scaled time is stopped throughout, so the animation has to run on unscaled time.
 */
#include "game/shell/Ui/ShowingAnimator.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/shell/Config/GameConfig.h"
#include "tests/game/runtime/RuntimeFixture.h"

namespace {

using Tumblix::GameConfig;

struct ShowingAnimatorTest : Core::Testing::RuntimeFixture {
    Orvo::SceneObject& object = engine.CreateObject("Badge");
    ShowingAnimatorTest() {
        // The object is off while Make adds and configures the animator, so enabling happens only
        // after the delay, duration and target are set.
        object.SetActive(false);
        Orvo::Time::SetTimeScale(0.0f);
    }
    ~ShowingAnimatorTest() override { GameConfig::SetGuiTimeScale(0.0f); }
    Tumblix::Ui::ShowingAnimator& Make(bool playOnEnable) {
        auto& animator = object.AddComponent<Tumblix::Ui::ShowingAnimator>();
        animator.delay = 0.1f;
        animator.duration = 0.4f;
        animator.curve = Orvo::Ease::Linear;
        animator.playOnEnable = playOnEnable;
        animator.SetTargetScale({2, 2, 2});
        return animator;
    }
    float Scale() const { return object.transform().localScale().x; }
};

TEST_F(ShowingAnimatorTest, EnablingPopsTheObjectInAfterItsDelayAtTheInterfaceSpeed) {
    GameConfig::SetGuiTimeScale(2.0f);
    Make(true);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    // Two steps make 0.1 s, the full delay. The interface speed of 2 does not shorten it, or it
    // would have ended after 0.05 s and the scale would have moved.
    Step(0.05, 2);
    EXPECT_FLOAT_EQ(Scale(), 0.0f) << "still waiting";
    Step(0.05, 5); // 0.2 s at double speed
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(ShowingAnimatorTest, WithoutPlayOnEnableNothingMovesUntilPlay) {
    auto& animator = Make(false);
    object.SetActive(true);
    Step(0.05, 4);
    // The scale is still the untouched 1, neither the 0 an animation starts from nor the target of
    // 2.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    animator.SetDelay(0.0f);
    animator.Play();
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    Step(0.05, 10);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

} // namespace
