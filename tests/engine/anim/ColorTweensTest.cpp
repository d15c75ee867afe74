/*
 * Runs colour and fade tweens on a small component that offers color() and SetColor(), stepping
 * the engine by hand to see what they write and when they end.
 */
#include "engine/anim/ColorTweens.h"

#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using Orvo::Testing::SceneFixture;

namespace {

struct Tint : Behaviour {
    Color tint = Color::white();
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }
};

struct ColorTweensFixture : SceneFixture {
    Tint& label = engine.CreateObject("Label").AddComponent<Tint>();
    ~ColorTweensFixture() override { TweenManager::DefaultWithoutRunner().KillAll(); }
};

} // namespace

TEST_F(ColorTweensFixture, FadeMovesOnlyTheAlpha) {
    label.tint = Color(1, 0.5f, 0, 1);
    TweenFade(label, 0.0f, 0.5f).SetEase(Ease::Linear).SetUnscaled(true);
    label.tint.g = 0.25f; // another writer changes the colour meanwhile
    Time::SetTimeScale(0.0f);
    Step(0.25);
    Time::SetTimeScale(1.0f);
    // Halfway through 0.5 s alpha is 0.5, while green keeps the value written after the fade
    // began: the fade must not write back a colour saved at its start.
    EXPECT_EQ(label.tint, Color(1, 0.25f, 0, 0.5f));
}

TEST_F(ColorTweensFixture, ColourTweenEndsOnTheColourAndDiesWithItsTarget) {
    TweenColor(label, Color::red(), 0.1f);
    Step(0.05, 3);
    EXPECT_EQ(label.tint, Color::red());
    Tween fade = TweenFade(label, 0.0f, 1.0f);
    // The colour tween finished at 0.1 s and no longer counts, so 1 is the fade alone.
    EXPECT_EQ(KillTweens(label), 1);
    EXPECT_FALSE(fade.IsActive());
    Tween again = TweenFade(label, 0.0f, 1.0f);
    Destroy(label.sceneObject());
    Step(0.02, 2);
    EXPECT_FALSE(again.IsActive());
}
